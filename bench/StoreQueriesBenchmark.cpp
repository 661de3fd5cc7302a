// The widget queries on the generated ten-year diary of the request benchmark
// (4,000 days, 100,000 meals, 5,000 fasts), opened as a widget opens it: the
// two store files of its app-group container.
//
//   store_queries_bench [--diaries DIR] [Google Benchmark options]
//
// The set-up runs each query once, and what a food list then reads of the
// recipes and meals it got, watching every statement that the store runs,
// trial fetches included. It stops unless each statement reads only the rows
// it returns or a bounded number of them: SQLite's plan may search an index
// or the primary key, but may SCAN a table or a whole index only in a
// statement that returns every row (no WHERE, no LIMIT).
#include "bench/BenchDiary.h"

#include "store/DatastoreUtility.h"
#include "store/DateUtilities.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "store/WidgetPersistentStore.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RequestScope.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::store;
namespace fs = std::filesystem;

namespace {

fs::path gRoot;

void writeBundle(const fs::path& bundle) {
    fs::create_directories(bundle);
    fs::copy(fs::path(VIMO_SOURCE_DIR) / "resources/model", bundle, fs::copy_options::recursive);
    std::ofstream(bundle / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>DataModelName</key><string>VimoModel</string>
<key>PersistentContainerName</key><string>VimoModel</string>
<key>AppGroupIdentifier</key><string>group.com.vimo.widgets</string>
<key>CloudContainerIdentifier</key><string>iCloud.com.vimo.app</string>
</dict></plist>
)";
}

// What the widgets ask of the store, each giving the number of objects it got.
struct WidgetQuery {
    const char* name;
    std::function<size_t(vimo::WidgetPersistentStore&)> run;
};

std::vector<WidgetQuery> widgetQueries() {
    return {
        {"day", [](auto& s) -> size_t { return s.getDayWithDate(vimo::beginOfDay(Date::now())) ? 1 : 0; }},
        {"running fasts", [](auto& s) { return s.getNonCompleteFastings().size(); }},
        {"fasts of a day", [](auto& s) { return s.getFastingsForDate(Date::now()).size(); }},
        {"fasts before a day", [](auto& s) { return s.getFastingsBeforeDate(Date::now()).size(); }},
        {"latest fasts before a day", [](auto& s) { return s.getLatestFastingsBeforeDate(Date::now(), 16).size(); }},
        {"recent meals", [](auto& s) { return s.fetchRecentMeals().size(); }},
        {"favourite foods", [](auto& s) { return s.fetchFavoriteFoods().size(); }},
        {"favourite recipes", [](auto& s) { return s.fetchFavoriteRecipes().size(); }},
        {"foods of the recent meals",
         [](auto& s) {
             size_t n = 0;
             for (const auto& meal : s.fetchRecentMeals())
                 if (auto food = meal->food(); food && food->identifier()) ++n;
             return n;
         }},
        {"sums of the favourite recipes",
         [](auto& s) {
             size_t n = 0;
             for (const auto& recipe : s.fetchFavoriteRecipes()) n += recipe->calories().doubleValue() > 0;
             return n;
         }},
    };
}

struct Statement {
    std::string sql;
    int rows;
};

// "SCAN t0" or "SCAN t0 USING COVERING INDEX …" read a whole table or index.
bool readsEverything(const std::vector<std::string>& plan) {
    for (const auto& line : plan)
        if (line.rfind("SCAN ", 0) == 0) return true;
    return false;
}

bool returnsEveryRow(const std::string& sql) {
    return sql.find(" WHERE ") == std::string::npos && sql.find(" LIMIT ") == std::string::npos;
}

bool everyQueryReadsAnIndexRange(vimo::WidgetPersistentStore& store, const ManagedObjectContextPtr& context) {
    bool ok = true;
    for (const auto& query : widgetQueries()) {
        std::vector<Statement> statements;
        context->setStatementObserver(
            [&](const std::string& sql, int rows) { statements.push_back({sql, rows}); });
        size_t objects = query.run(store);
        context->setStatementObserver(nullptr);

        // One line per distinct plan, with how many statements followed it.
        std::map<std::string, std::pair<int, Statement>> plans;
        bool indexed = true;
        for (const auto& statement : statements) {
            if (statement.sql.rfind("SELECT", 0) != 0) continue;
            auto plan = context->queryPlanForSQL(statement.sql);
            std::string text;
            for (const auto& line : plan) text += " | " + line;
            if (readsEverything(plan) && !returnsEveryRow(statement.sql)) {
                indexed = false;
                text = " [reads every row]" + text;
            }
            auto& seen = plans.try_emplace(text, 0, statement).first->second;
            ++seen.first;
        }
        std::cerr << (indexed ? "[index] " : "[SCAN]  ") << query.name << ": " << objects << " objects, "
                  << statements.size() << " statements\n";
        for (const auto& [text, seen] : plans) {
            std::cerr << "    " << seen.first << " ×" << text << "\n";
            if (text.find("[reads every row]") != std::string::npos)
                std::cerr << "      e.g. " << seen.second.sql.substr(0, 400) << " (" << seen.second.rows << " rows)\n";
        }
        ok = ok && indexed;
    }
    return ok;
}

std::shared_ptr<vimo::WidgetPersistentStore> gStore;

void BM_OpenStore(benchmark::State& state) {
    for (auto _ : state) {
        auto store = vimo::DatastoreUtility::initInMemoryStore(false);
        benchmark::DoNotOptimize(store->countObjectsWithEntityName("VimoDay", nullptr));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

void BM_WidgetQuery(benchmark::State& state) {
    const WidgetQuery query = widgetQueries()[state.range(0)];
    state.SetLabel(query.name);
    for (auto _ : state) state.counters["objects"] = static_cast<double>(query.run(*gStore));
}
BENCHMARK(BM_WidgetQuery)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The same as a widget's request asks it: within a request, whose reads share
// one read transaction.
void BM_WidgetQueryInRequest(benchmark::State& state) {
    const WidgetQuery query = widgetQueries()[state.range(0)];
    state.SetLabel(query.name);
    for (auto _ : state) {
        RequestScope request;
        state.counters["objects"] = static_cast<double>(query.run(*gStore));
    }
}
BENCHMARK(BM_WidgetQueryInRequest)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    fs::path diaries = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-diaries";
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--diaries" && i + 1 < argc) diaries = argv[++i];
        else rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());

    std::string pattern = (fs::temp_directory_path() / "vimo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    gRoot = pattern;
    writeBundle(gRoot / "Bundle");
    try {
        vimo::bench::ensureBenchDiaries(diaries, gRoot / "Bundle", false);
    } catch (const std::exception& error) {
        std::cerr << "cannot write the diaries: " << error.what() << "\n";
        return 1;
    }
    Bundle::setMainBundlePathForTesting(gRoot / "Bundle");
    FileManager::setContainersRootForTesting(diaries / "ten-years");

    int status = 0;
    gStore = vimo::WidgetPersistentStore::sharedManager();
    auto context = gStore->datastoreUtility()->persistentContainer()->viewContext();
    if (!everyQueryReadsAnIndexRange(*gStore, context)) {
        std::cerr << "a widget query reads rows it does not return\n";
        status = 1;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    fs::remove_all(gRoot);
    return status;
}
