// Opening the shared store and the widgets' fetches on a large generated diary
// (4,000 days, 100,000 meals, 5,000 fasts). The set-up checks with SQLite's
// query plans that every one of those fetches is served by an index.
#include "store/DatastoreUtility.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace platform;
using namespace platform::store;

namespace {

constexpr int kDays = 4000;
constexpr int kMealsPerDay = 25;
constexpr int kFasts = 5000;
constexpr int kFoods = 2000;
constexpr int kFavorites = 500;
constexpr int kRecipes = 1000;
constexpr double kDay = 86400;
const Date kFirstDay(441763200);  // 2015-01-01 00:00 UTC

std::filesystem::path gRoot;
std::shared_ptr<vimo::DatastoreUtility> gStore;

Value flag(int i, int removedEvery, int missingEvery) {
    if (i % removedEvery == 0) return Value(true);
    if (i % missingEvery == 0) return Value();
    return Value(false);
}

void writeBundle(const std::filesystem::path& bundle) {
    std::filesystem::create_directories(bundle);
    std::filesystem::copy(std::filesystem::path(VIMO_SOURCE_DIR) / "resources/model", bundle,
                          std::filesystem::copy_options::recursive);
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

// The diary, written through the object store's own inserts and saves.
void generate(vimo::DatastoreUtility& store) {
    auto insert = [&](const char* entity) { return store.insertNewObjectWithEntityName(entity, nullptr); };
    std::vector<ManagedObjectPtr> foods;
    for (int i = 0; i < kFoods; ++i) {
        auto food = insert("VimoFood");
        food->setValue("Food " + std::to_string(i), "name");
        food->setValue(flag(i, 10, 3), "isRemoved");
        foods.push_back(food);
    }
    for (int d = 0; d < kDays; ++d) {
        Date date = kFirstDay.addingTimeInterval(d * kDay);
        auto day = insert("VimoDay");
        day->setValue(date, "date");
        day->setValue(1500.0 + d % 300, "currentCalories");
        for (int m = 0; m < kMealsPerDay; ++m) {
            auto meal = insert("VimoMeal");
            meal->setValue(date.addingTimeInterval(7 * 3600 + m * 1800), "timestamp");
            meal->setValue(flag(m, 7, 2), "isPlanned");
            meal->setValue(1.0 + m % 3, "servingQuantity");
            meal->setValue(static_cast<long long>(m % 4 + 1), "dailyBreakdown");
            meal->setRelatedObject(day, "vimoDay");
            meal->setRelatedObject(foods[(d * kMealsPerDay + m) % kFoods], "food");
        }
        if (d % 100 == 99) store.saveContext();
    }
    for (int f = 0; f < kFasts; ++f) {
        Date start = kFirstDay.addingTimeInterval(f * (kDays * kDay / kFasts));
        auto fast = insert("VimoFasting");
        fast->setValue(start, "startDate");
        fast->setValue(start.addingTimeInterval(16 * 3600), "endDate");
        fast->setValue(16.0, "fastGoal");
        fast->setValue(f < kFasts - 3, "isFastEnded");
    }
    for (int i = 0; i < kFavorites; ++i) {
        auto favorite = insert("FavoriteFood");
        favorite->setValue("Favourite " + std::to_string((i * 7919) % kFavorites), "name");
        favorite->setValue(flag(i, 9, 4), "isRemoved");
    }
    const char* stems[] = {"apple pie", "Banana bread", "Ölkuchen", "carrot cake", "Éclair"};
    for (int i = 0; i < kRecipes; ++i) {
        auto recipe = insert("VimoRecipe");
        recipe->setValue(std::string(stems[i % 5]) + " " + std::to_string(i), "name");
        recipe->setValue(i % 2 == 0, "favorite");
        recipe->setValue(i % 5 == 0, "addedToDay");
    }
    store.saveContext();
}

// The widgets' fetch requests, as the widget queries make them for `now`.
struct WidgetQuery {
    const char* name;
    FetchRequest request;
};

std::vector<WidgetQuery> widgetQueries(Date now) {
    Date begin(std::floor(now.timeIntervalSinceReferenceDate() / kDay) * kDay);
    Date end = begin.addingTimeInterval(kDay - 60);
    auto request = [](const char* entity, PredicatePtr predicate, std::vector<SortDescriptor> sort, uint64_t limit,
                      bool faults) {
        auto r = FetchRequest::fetchRequestWithEntityName(entity);
        r.predicate = std::move(predicate);
        r.sortDescriptors = std::move(sort);
        r.fetchLimit = limit;
        r.returnsObjectsAsFaults = faults;
        return r;
    };
    auto p = [](const char* format, std::vector<Value> arguments = {}) {
        return Predicate::predicateWithFormat(format, std::move(arguments));
    };
    auto both = [](PredicatePtr a, PredicatePtr b) { return CompoundPredicate::andPredicateWithSubpredicates({a, b}); };
    return {
        {"day", request("VimoDay", both(p("(date >= %@)", {begin}), p("(date <= %@)", {begin})), {}, 0, true)},
        {"running fasts", request("VimoFasting", p("(isFastEnded == NO)"), {}, 0, true)},
        {"fasts of a day",
         request("VimoFasting",
                 CompoundPredicate::orPredicateWithSubpredicates(
                     {both(p("(startDate >= %@)", {begin}), p("(startDate <= %@)", {end})),
                      both(p("(endDate >= %@)", {begin}), p("(endDate <= %@)", {end})),
                      both(p("(startDate <= %@)", {end}), p("(endDate >= %@)", {begin}))}),
                 {SortDescriptor::sortDescriptorWithKey("endDate", false)}, 0, true)},
        {"fasts before a day", request("VimoFasting", p("(endDate <= %@)", {begin}), {}, 0, true)},
        {"recent meals",
         request("VimoMeal",
                 p("vimoDay != nil AND timestamp != nil AND (food.isRemoved == nil OR food.isRemoved.boolValue == NO) "
                   "AND (isPlanned == nil OR isPlanned.boolValue == NO)"),
                 {SortDescriptor::sortDescriptorWithKey("timestamp", false)}, 50, false)},
        {"favourite foods",
         request("FavoriteFood", p("isRemoved == nil OR isRemoved.boolValue == NO"),
                 {SortDescriptor::sortDescriptorWithKey("name", true)}, 0, true)},
        {"favourite recipes",
         request("VimoRecipe", p("addedToDay.boolValue == NO AND favorite.boolValue == YES"),
                 {SortDescriptor::sortDescriptorWithKey("name", true, SortDescriptor::Comparator::CaseInsensitiveCompare)},
                 0, false)},
    };
}

// "Today" is the diary's last day, as it is for a widget.
const Date kNow = kFirstDay.addingTimeInterval((kDays - 1) * kDay + 10 * 3600);

// Every step that reads a widget table must go through an index: a plain
// "SCAN t0" (no index) fails the set-up.
bool everyQueryUsesAnIndex() {
    bool ok = true;
    auto context = gStore->persistentContainer()->viewContext();
    for (const auto& query : widgetQueries(kNow)) {
        auto plan = context->queryPlanForFetchRequest(query.request);
        bool indexed = !plan.empty();
        for (const auto& line : plan) {
            bool reads = line.rfind("SCAN ", 0) == 0 || line.rfind("SEARCH ", 0) == 0;
            if (reads && line.find("USING") == std::string::npos) indexed = false;
        }
        std::cerr << (indexed ? "[index] " : "[NO INDEX] ") << query.name << ":";
        for (const auto& line : plan) std::cerr << " | " << line;
        std::cerr << "\n";
        ok = ok && indexed;
    }
    return ok;
}

void BM_OpenStore(benchmark::State& state) {
    for (auto _ : state) {
        auto store = vimo::DatastoreUtility::initInMemoryStore(false);
        benchmark::DoNotOptimize(store->countObjectsWithEntityName("VimoDay", nullptr));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

void BM_WidgetQuery(benchmark::State& state) {
    const WidgetQuery query = widgetQueries(kNow)[state.range(0)];
    state.SetLabel(query.name);
    const auto& request = query.request;
    for (auto _ : state) {
        auto objects = gStore->fetchObjectsWithEntityName(request.entityName, request.predicate,
                                                          request.sortDescriptors,
                                                          request.fetchLimit ? std::optional<Number>(Number(
                                                                                   static_cast<long long>(request.fetchLimit)))
                                                                             : std::nullopt,
                                                          request.returnsObjectsAsFaults);
        benchmark::DoNotOptimize(objects.data());
        state.counters["objects"] = static_cast<double>(objects.size());
    }
}
BENCHMARK(BM_WidgetQuery)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "vimo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    gRoot = pattern;
    writeBundle(gRoot / "Bundle");
    Bundle::setMainBundlePathForTesting(gRoot / "Bundle");
    FileManager::setContainersRootForTesting(gRoot / "AppGroups");

    auto started = std::chrono::steady_clock::now();
    gStore = vimo::DatastoreUtility::initInMemoryStore(false);
    generate(*gStore);
    std::cerr << "generated the store in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
    int status = 0;
    if (!everyQueryUsesAnIndex()) {
        std::cerr << "a widget query reads without an index\n";
        status = 1;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    gStore.reset();
    std::filesystem::remove_all(gRoot);
    return status;
}
