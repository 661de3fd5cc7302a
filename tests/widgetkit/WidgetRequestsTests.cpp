/*
 * Exercises the JSON request layer that widget hosts talk to. A RequestDispatcher is handed a
 * bundle factory and a layout-services factory through registerWidgetRequests. Each test sends a
 * request as a JSON string and parses the string it answers. The fixture's two test providers
 * record the context and configuration of their last call, so tests can check both the answer and
 * what reached the provider. The describe, timeline, placeholder and snapshot methods are covered,
 * along with the error codes for malformed members.
 */
#include "TestWidgets.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit/WidgetRequests.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace widgetkit_test;
using nlohmann::json;

// Members are built in declaration order before the constructor body runs, so the OS version
// override and both providers already exist when the requests are registered.
class WidgetRequestsTest : public ::testing::Test {
protected:
    WidgetRequestsTest() {
        // The colour intent is registered first so that "configuration" members naming its
        // parameter can be turned into an intent.
        registerColorIntent();
        // The factory reads count_ and color_ through this, so it must not outlive the fixture.
        // Layout uses fixed image sizes so that measured boxes are repeatable.
        registerWidgetRequests(dispatcher_, [this] { return WidgetBundle{{countWidget(count_), colorWidget(color_)}}; },
                               [] { return view::LayoutServices{nullptr, std::make_shared<view::FixedImageSizes>()}; });
    }

    // Round-trips through strings, as a host would; an answer that is not valid JSON makes
    // json::parse throw and fails the test.
    json ask(const json& request) { return json::parse(dispatcher_.answer(request.dump())); }

    // The box of an answered entry, from its render tree.
    static std::optional<Rect> box(const json& entry) {
        std::string error;
        auto tree = view::renderTreeFromJson(entry["view"], error);
        // A view that does not parse records a failure here and yields nullopt, so callers
        // comparing against a Rect fail instead of crashing.
        if (!tree) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        return boxFrame(tree->root);
    }

    // Pins the reported OS version for the fixture's lifetime.
    ScopedOSVersion version_{{17, 0, 0}};
    CountProvider count_;
    ColorProvider color_;
    RequestDispatcher dispatcher_;
};

TEST_F(WidgetRequestsTest, DescribeListsTheWidgetsInBundleOrder) {
    auto answer = ask({{"id", 1}, {"method", "describe"}});
    // The order matches the bundle built in the constructor. A widget without an intent reports
    // null rather than omitting the key, and a kind may contain a space.
    EXPECT_EQ(answer["result"], json::parse(R"({"widgets": [
        {"kind": "CountWidget", "displayName": "Count", "description": "Counts.",
         "supportedFamilies": ["systemSmall", "systemMedium"], "intent": null},
        {"kind": "Color Widget", "displayName": "Color", "description": "Colours.",
         "supportedFamilies": ["systemLarge", "systemMedium"], "intent": "TestColorIntent"}]})"));
}

TEST_F(WidgetRequestsTest, TimelineAnswersEntriesWithTheirViewsAndThePolicy) {
    struct Case {
        TimelineReloadPolicy policy;
        json expected;
    } cases[] = {
        {TimelineReloadPolicy::atEnd(), {{"kind", "atEnd"}}},
        {TimelineReloadPolicy::never(), {{"kind", "never"}}},
        {TimelineReloadPolicy::after(Date(794448000)), {{"kind", "after"}, {"date", "2026-03-06T00:00:00Z"}}},
    };
    // Each policy case sets the timeline first, then builds its own dispatcher, so that
    // registration sees that timeline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy.description());
        // Two entries a minute apart with counts 2 and 5; only the reload policy changes between
        // cases.
        count_.timeline = {{{Date(794394000), 2}, {Date(794394060), 5}}, c.policy};
        RequestDispatcher dispatcher;
        registerWidgetRequests(dispatcher, [this] { return WidgetBundle{{countWidget(count_)}}; },
                               [] { return view::LayoutServices{nullptr, std::make_shared<view::FixedImageSizes>()}; });
        auto answer = json::parse(dispatcher.answer(
            json{{"id", 7}, {"method", "timeline"}, {"kind", "CountWidget"}, {"family", "systemMedium"}}.dump()));
        EXPECT_EQ(answer["id"], 7);
        const auto& result = answer["result"];
        // atEnd and never serialize as a bare kind; after also carries its date as an ISO-8601 UTC
        // string, like the entry dates.
        EXPECT_EQ(result["policy"], c.expected);
        ASSERT_EQ(result["entries"].size(), 2u) << answer;
        EXPECT_EQ(result["entries"][0]["date"], "2026-03-05T09:00:00Z");
        EXPECT_EQ(result["entries"][1]["date"], "2026-03-05T09:01:00Z");
        // In the systemMedium size of 364 by 170, the 20 by 20 box sits at (172, 75), which is the
        // centre (182, 85) less half its size. The second entry's box is 50 wide.
        EXPECT_EQ(box(result["entries"][0]), (Rect{{172, 75}, {20, 20}}));
        EXPECT_EQ(box(result["entries"][1])->size, (Size{50, 20}));
    }
}

TEST_F(WidgetRequestsTest, DisplaySizeDefaultsByFamilyAndReachesTheProvider) {
    // Without displaySize the size comes from the family: 170 by 170 for small, 364 by 170 for
    // medium and 364 by 382 for large. A size that is given, fractional values included, reaches
    // the provider unchanged.
    struct Case {
        const char* kind;
        const char* family;
        json displaySize;
        Size expected;
    } cases[] = {
        {"CountWidget", "systemSmall", nullptr, {170, 170}},
        {"CountWidget", "systemMedium", nullptr, {364, 170}},
        {"Color Widget", "systemLarge", nullptr, {364, 382}},
        {"CountWidget", "systemSmall", {{"width", 158}, {"height", 158.5}}, {158, 158.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.displaySize.dump());
        json request = {{"method", "placeholder"}, {"kind", c.kind}, {"family", c.family}};
        // In the default cases the member is left out rather than sent as null.
        if (!c.displaySize.is_null()) request["displaySize"] = c.displaySize;
        auto answer = ask(request);
        ASSERT_TRUE(answer.contains("result")) << answer;
        EXPECT_EQ(answer["result"]["entry"]["view"]["size"], (json{{"width", c.expected.width}, {"height", c.expected.height}}));
        // The log of whichever provider served the kind holds the context of its most recent call.
        auto log = std::string(c.kind) == "CountWidget" ? count_.log : color_.log;
        ASSERT_TRUE(log->context);
        EXPECT_EQ(log->context->displaySize, c.expected);
        EXPECT_EQ(debugDescription(log->context->family), c.family);
        // Placeholder requests without isPreview are not previews.
        EXPECT_FALSE(log->context->isPreview);
    }
    // A snapshot with isPreview true must set the flag on the provider's context.
    ask({{"method", "snapshot"}, {"kind", "CountWidget"}, {"family", "systemSmall"}, {"isPreview", true}});
    EXPECT_TRUE(count_.log->context->isPreview);
}

TEST_F(WidgetRequestsTest, ConfigurationBecomesTheWidgetsIntent) {
    // The outer optional says whether the intent's colour parameter holds an option at all. The
    // inner one is that option's identifier, which may be null, as in the third case.
    struct Case {
        json configuration;
        std::optional<std::optional<std::string>> identifier;  // none: no option set
        std::string displayString;
    } cases[] = {
        {{{"color", {{"identifier", "red"}, {"displayString", "Red"}}}}, std::optional<std::string>("red"), "Red"},
        {{{"color", {{"identifier", "blue"}}}}, std::optional<std::string>("blue"), ""},
        {{{"color", {{"identifier", nullptr}, {"displayString", "Any"}}}}, std::optional<std::string>(), "Any"},
        {{{"color", nullptr}}, std::nullopt, ""},
        {json::object(), std::nullopt, ""},
        {nullptr, std::nullopt, ""},
    };
    // An option missing displayString reads as an empty string. A null colour, an empty object or
    // a null configuration all leave the parameter unset, yet the widget still receives an intent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration.dump());
        auto answer = ask({{"method", "timeline"},
                           {"kind", "Color Widget"},
                           {"family", "systemMedium"},
                           {"configuration", c.configuration}});
        ASSERT_TRUE(answer.contains("result")) << answer;
        // The provider log's configuration is the intent built from the request.
        auto intent = std::dynamic_pointer_cast<ColorIntent>(color_.log->configuration);
        ASSERT_TRUE(intent);
        auto option = std::dynamic_pointer_cast<ColorOption>(intent->valueForParameter("color"));
        ASSERT_EQ(option != nullptr, c.identifier.has_value());
        if (option) {
            EXPECT_EQ(option->identifier(), *c.identifier);
            EXPECT_EQ(option->displayString(), c.displayString);
        }
    }
}

TEST_F(WidgetRequestsTest, BadRequestsGetAnErrorNamingTheFault) {
    json base = {{"id", 3}, {"method", "timeline"}, {"kind", "Color Widget"}, {"family", "systemMedium"}};
    // Copies base and sets one member, or erases it when given the discarded sentinel, so each
    // case differs from a valid request in exactly one place.
    auto with = [&](const char* member, json value) {
        auto request = base;
        if (value.is_discarded())
            request.erase(member);
        else
            request[member] = std::move(value);
        return request;
    };
    // A discarded value marks "leave this member out", because null is itself a value that some
    // members accept.
    const json absent = json(json::value_t::discarded);
    // Kinds are matched case-sensitively. A known family the widget lacks is unsupportedFamily,
    // while an unknown name is invalidField. displaySize needs a numeric width and height, both
    // above zero. configuration must be an object whose keys name intent parameters; each option
    // needs a string or null identifier, an optional string displayString and no other keys.
    struct Case {
        json request;
        const char* code;
    } cases[] = {
        {with("kind", "FoodWidget"), "unknownKind"},
        {with("kind", "color widget"), "unknownKind"},
        {with("kind", absent), "missingField"},
        {with("kind", 5), "invalidField"},
        {with("family", "systemSmall"), "unsupportedFamily"},
        {with("family", "accessoryInline"), "unsupportedFamily"},
        {with("family", "medium"), "invalidField"},
        {with("family", absent), "missingField"},
        {with("displaySize", "364x170"), "invalidField"},
        {with("displaySize", {{"width", 364}}), "invalidField"},
        {with("displaySize", {{"width", 0}, {"height", 170}}), "invalidField"},
        {with("displaySize", {{"width", -364}, {"height", 170}}), "invalidField"},
        {with("displaySize", {{"width", "364"}, {"height", 170}}), "invalidField"},
        {with("isPreview", "yes"), "invalidField"},
        {with("configuration", "fasting"), "invalidField"},
        {with("configuration", json::array()), "invalidField"},
        {with("configuration", {{"colour", {{"identifier", "red"}}}}), "unknownParameter"},
        {with("configuration", {{"color", "red"}}), "invalidField"},
        {with("configuration", {{"color", {{"identifier", 5}}}}), "invalidField"},
        {with("configuration", {{"color", {{"identifier", "red"}, {"displayString", nullptr}}}}), "invalidField"},
        {with("configuration", {{"color", {{"identifier", "red"}, {"extra", 1}}}}), "invalidField"},
        {{{"id", 3}, {"method", "timeline"}, {"kind", "CountWidget"}, {"family", "systemSmall"},
          {"configuration", {{"color", {{"identifier", "red"}}}}}},
         "invalidField"},
    };
    // The last case is valid in every member but sends a configuration to CountWidget, which has
    // no intent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.dump());
        auto answer = ask(c.request);
        // Errors still echo the request id and carry a non-empty message.
        EXPECT_EQ(answer["id"], 3);
        EXPECT_EQ(answer["error"]["code"], c.code) << answer;
        EXPECT_FALSE(answer["error"]["message"].get<std::string>().empty());
    }
}

}  // namespace
