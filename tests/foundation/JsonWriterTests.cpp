#include "platform/foundation/JsonWriter.h"

#include "platform/foundation/FormatConfig.h"

#include <gtest/gtest.h>

#include <limits>

using nlohmann::ordered_json;
using platform::JsonWriter;

namespace {

// The writer must print exactly what the library's compact dump prints, so
// that answers stay the same text whichever of the two produced them.
std::string dumped(const ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write(JsonWriter& w, const ordered_json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        w.beginObject();
        for (const auto& [key, member] : value.items()) {
            w.key(key);
            write(w, member);
        }
        w.endObject();
        break;
    case nlohmann::json::value_t::array:
        w.beginArray();
        for (const auto& item : value) write(w, item);
        w.endArray();
        break;
    case nlohmann::json::value_t::string: w.string(value.get_ref<const std::string&>()); break;
    case nlohmann::json::value_t::number_float: w.number(value.get<double>()); break;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: w.integer(value.get<int64_t>()); break;
    case nlohmann::json::value_t::boolean: w.boolean(value.get<bool>()); break;
    default: w.null(); break;
    }
}

TEST(JsonWriter, WritesWhatTheLibraryDumps) {
    const double inf = std::numeric_limits<double>::infinity();
    const ordered_json cases[] = {
        ordered_json::object(),
        ordered_json::array(),
        {{"width", 170.0}, {"height", 0.1}, {"x", -0.0}, {"y", 1e-7}, {"big", 1e21}, {"third", 1.0 / 3}},
        {{"nan", std::nan("")}, {"inf", inf}, {"line", 1}, {"negative", -42}, {"on", true}, {"none", nullptr}},
        {"plain", "quote \" and \\ back", "tab\tnew\nline\x01\x1f", "Чистые углеводы", "gegessen\u202fkcal"},
        {"bad \xff\xfe utf-8", "cut \xd0", "\xef\xbf\xbftail", ""},
        {{"runs", {{{"text", "4:59"}, {"font", {{"name", "SFProDisplay-Bold"}, {"size", 16.0}}}}}},
         {"empty", ordered_json::object()},
         {"nested", {ordered_json::array(), {1, {2, {3.5}}}, ordered_json::object()}}},
        // Short texts are put together apart from long ones: lengths on both sides of the bound.
        {{std::string(28, 'k'), std::string(93, 'a')}, {std::string(29, 'k'), std::string(94, 'b')},
         {std::string(120, 'k'), std::string(300, 'c')}, {"n", {std::string(95, 'd'), std::string(96, 'e')}}},
    };
    for (const auto& value : cases) {
        SCOPED_TRACE(dumped(value));
        std::string text;
        JsonWriter writer(text);
        write(writer, value);
        EXPECT_EQ(text, dumped(value));
    }
}

TEST(JsonWriter, TakesAWholeDocumentAsOneValue) {
    std::string text;
    JsonWriter w(text);
    w.beginObject();
    w.key("entries");
    w.beginArray();
    w.value({{"date", "2026-03-05T09:30:00Z"}});
    w.value(nullptr);
    w.endArray();
    w.key("policy");
    w.value({{"kind", "atEnd"}});
    w.key("kept");
    w.written(R"({"light":[1.0,1.0,1.0,1.0]})");
    w.endObject();
    EXPECT_EQ(text, R"({"entries":[{"date":"2026-03-05T09:30:00Z"},null],"policy":{"kind":"atEnd"},)"
                    R"("kept":{"light":[1.0,1.0,1.0,1.0]}})");
}

// A looked-up plural entry carries its variants hidden at its end, between
// U+FDD0 and U+FDD1; no answer shows them, whether written text by text or
// as a document.
TEST(JsonWriter, LeavesOutThePluralVariantsALookedUpTextCarries) {
    platform::FormatConfig config{"en", {{"name", {"d", {{"one", "cup"}, {"other", "cups"}}}}}};
    std::string cup = platform::attachFormatConfig("%#@name@", config);
    std::string text;
    JsonWriter w(text);
    w.beginArray();
    w.string("2" + cup);
    w.value({{"info", "1 " + cup + " • 240ml"}});
    w.string("ﷲ");  // U+FDF2 shares the markers' first bytes
    w.endArray();
    EXPECT_EQ(text, R"(["2%#@name@",{"info":"1 %#@name@ • 240ml"},"ﷲ"])");
}

}  // namespace
