/*
 * Checks the render tree that layout builds from a view, and the JSON that tree is written as and
 * read back from. layOut lays each view out with a fixed date and the fake services, so frames and
 * the written date come out the same on every run. The tests then ask the tree which URL a tap
 * opens and where its links are, write it with toJson or a RenderTreeWriter, and read it back with
 * renderTreeFromJson, comparing values, the exact written text and the reasons given for bad
 * input.
 */
#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "platform/foundation/JsonWriter.h"
#include "platform/viewkit/Layout.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace platform::view {
namespace {

using nlohmann::json;
using vimo::test::fakeServices;

// Dereferences the parsed URL without a check, so every text passed here must parse.
Url url(const char* text) { return *Url::fromString(text); }

// A black rectangle of a fixed size, for tests that need a box whose frame is known in advance.
View box(double width, double height) { return ColorView(Color::black()).frame(width, height); }

// Fixing the environment's date keeps the tree's date, and the JSON written from it, the same on
// every run; JsonShape expects exactly this value back.
RenderTree layOut(const View& view, Size size) {
    Environment env;
    env.setDate(Date(725846400));
    return layout(view, size, env, fakeServices());
}

TEST(RenderTree, TapsOpenTheTopmostLinkElseTheWidgetURL) {
    // Two buttons in a row and a line across the whole widget under them.
    auto view = ZStack({Link(url("vimo://widget/water"), ColorView(Color::white())),
                        HStack(VerticalAlignment::center, 0,
                               {Link(url("vimo://widget/water/add/0"), box(50, 50)),
                                Link(url("vimo://widget/water/add/1"), box(50, 50))})})
                    .frame(100, 100)
                    .padding(10)
                    .widgetURL(url("vimo://ignored"))
                    .widgetURL(url("vimo://widget/open"));
    // The content is 100 square with 10 of padding, so the tree is 120 square and the content
    // starts at (10,10). The row of two 50-wide buttons is centred in the 100-high stack, so it
    // spans y 35 to 85, with x 10 to 60 for the first button and 60 to 110 for the second. The
    // later widgetURL call is the outer one and wins.
    auto tree = layOut(view, {120, 120});
    struct Case {
        Point point;
        std::optional<Url> expected;
    };
    // Worked taps: (20,60) and (100,60) fall in the first and second buttons; (60,20) is above the
    // row (y < 35) but inside the full-width link; (5,5) is outside the padded content, where no
    // link lies.
    const Case cases[] = {
        {{20, 60}, url("vimo://widget/water/add/0")},
        {{100, 60}, url("vimo://widget/water/add/1")},
        {{60, 20}, url("vimo://widget/water")},
        {{5, 5}, url("vimo://widget/open")},  // in the padding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point.x) + "," + testing::PrintToString(c.point.y));
        // urlForTap prefers the topmost link under the point: the buttons are drawn after the
        // full-width link, so they win where both cover the point.
        EXPECT_EQ(urlForTap(tree, c.point), c.expected);
        // Where links are not followed, every tap opens the widget URL.
        EXPECT_EQ(urlForTap(tree, c.point, LinkTaps::ignored), url("vimo://widget/open"));
    }
    // linkNodes lists the links in drawing order: index 0 is the full-width link and index 1 the
    // left button, whose frame has the (10,35) origin worked out above.
    auto links = linkNodes(tree);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[1]->frame, (Rect{{10, 35}, {50, 50}}));

    // Without a widget URL a tap outside the links opens nothing.
    EXPECT_EQ(urlForTap(layOut(box(10, 10).widgetURL(std::nullopt), {50, 50}), {1, 1}), std::nullopt);
}

TEST(RenderTree, OutermostWidgetValuesWin) {
    Color outer(0.9, 0.9, 0.9), inner(0, 0, 0);
    // The inner box sets its own widget URL and container background; the stack's modifiers,
    // applied later and so further out, must be the values the tree keeps.
    auto view = VStack({box(10, 10).widgetURL(url("vimo://inner")).containerBackground(inner, ContainerBackgroundPlacement::widget)})
                    .padding(15)
                    .containerBackground(outer, ContainerBackgroundPlacement::widget)
                    .widgetURL(url("vimo://outer"));
    auto tree = layOut(view, {100, 100});
    EXPECT_EQ(tree.widgetURL, url("vimo://outer"));
    EXPECT_EQ(tree.containerBackground, outer);
}

TEST(RenderTree, JsonShape) {
    Color dynamic = Color::dynamic(Color(1, 1, 1), Color(0, 0, 0));
    Path arc;
    arc.addArc({5, 5}, 4, Angle::radians(0), Angle::radians(1), false);
    // The text, the image link and the shape are stacked at x 38 from y 27, with no spacing: the
    // text takes 12, the image runs from 39 to 63, and the shape's 10-high frame runs from 63 to
    // 73.
    auto view = VStack(HorizontalAlignment::leading, 0,
                       {Text("hi").font(Font::custom("SFUIDisplay-Regular", 10)).foregroundColor(dynamic),
                        Link(url("vimo://widget/fasting/open"),
                             Image("ios14_widget_play").renderingMode(ImageRenderingMode::template_)
                                 .foregroundColor(Color(1, 0, 0))),
                        Shape(arc).stroke(Color::black(), {.lineWidth = 2, .lineCap = LineCap::round}).frame(10, 10)
                            .opacity(0.5)})
                    .widgetURL(url("vimo://widget/fasting/open"));
    // toJson gives a json value, so fields can be checked one at a time rather than as text.
    json j = toJson(layOut(view, {100, 100}));

    EXPECT_EQ(j["size"], (json{{"width", 100.0}, {"height", 100.0}}));
    EXPECT_EQ(j["date"], 725846400.0);
    EXPECT_EQ(j["widgetURL"], "vimo://widget/fasting/open");
    // No container background was set, so the key is left out rather than written as null.
    EXPECT_FALSE(j.contains("containerBackground"));
    EXPECT_EQ(j["root"]["kind"], "group");
    // An opacity of 1 is not written; only the shape's wrapper further down carries the 0.5.
    EXPECT_FALSE(j["root"].contains("opacity"));

    const json& children = j["root"]["children"];
    ASSERT_EQ(children.size(), 3u);
    // Frames are written in tree coordinates, so the text sits at the stack's (38,27). A dynamic
    // colour writes both a light and a dark entry.
    EXPECT_EQ(children[0], json::parse(R"({"kind": "text", "frame": {"x": 38.0, "y": 27.0, "width": 10.0, "height": 12.0},
        "text": {"runs": [{"text": "hi", "font": {"name": "SFUIDisplay-Regular", "size": 10.0},
                           "color": {"light": [1.0, 1.0, 1.0, 1.0], "dark": [0.0, 0.0, 0.0, 1.0]}}],
                 "alignment": "leading"}})"));
    EXPECT_EQ(children[1]["kind"], "link");
    EXPECT_EQ(children[1]["url"], "vimo://widget/fasting/open");
    // A plain colour writes only a light entry, as this tint shows.
    EXPECT_EQ(children[1]["children"][0]["image"],
              json::parse(R"({"name": "ios14_widget_play", "tint": {"light": [1.0, 0.0, 0.0, 1.0]}})"));
    EXPECT_EQ(children[2]["opacity"], 0.5);
    // Path points are also in tree coordinates: the arc's local centre (5,5) plus the shape's
    // origin (38,63) gives (43,68). The stroke style also writes lineJoin and miterLimit, though
    // only the width and cap were set.
    EXPECT_EQ(children[2]["children"][0]["shape"],
              json::parse(R"({"path": [["arc", 43.0, 68.0, 4.0, 0.0, 1.0]],
                              "stroke": {"light": [0.0, 0.0, 0.0, 1.0]},
                              "strokeStyle": {"lineWidth": 2.0, "lineCap": "round", "lineJoin": "miter", "miterLimit": 10.0}})"));
}

// The text of a colour is kept from one tree to the next: no colour may be
// written as another that shares some of its components.
TEST(RenderTree, EachColourIsWrittenAsItselfAfterOthers) {
    // These colours share components with one another, or differ only in alpha or in having a dark
    // side, so any reuse of earlier colour text keyed on part of a colour would show up here.
    const Color colours[] = {Color(1, 1, 1),
                             Color::dynamic(Color(1, 1, 1), Color(0, 0, 0)),
                             Color::dynamic(Color(1, 1, 1), Color(1, 0, 0)),
                             Color(0.5, 0, 0, 0.25),
                             Color(0.5, 0, 0, 0.25).withAlpha(1)};
    // The second round writes each colour again after all the others have been written, which
    // catches text kept from the first round.
    for (int round = 0; round < 2; ++round) {
        for (const Color& colour : colours) {
            json written = toJson(layOut(ColorView(colour), {10, 10}))["root"]["children"][0]["color"];
            auto components = [](const Color& c) { return json{c.red(), c.green(), c.blue(), c.alpha()}; };
            // Light components are always expected; dark ones only for a dynamic colour, as in
            // JsonShape.
            json expected = {{"light", components(colour.resolved(Appearance::light))}};
            if (colour.isDynamic()) expected["dark"] = components(colour.resolved(Appearance::dark));
            EXPECT_EQ(written, expected) << round;
        }
    }
}

TEST(RenderTree, JsonRoundTrip) {
    Date now(725846400);
    Path path;
    path.move({0, 0});
    path.addLine({10, 0});
    path.addArc({5, 5}, 5, Angle::degrees(90), Angle::degrees(480), false);
    path.closeSubpath();
    // The tree mixes a text with a timer run, a closed path whose arc sweeps 390 degrees, a
    // dynamic fill at reduced opacity, a template image in a link, a line limit, trailing
    // alignment and a container background, so most fields have to survive the round trip.
    auto view = ZStack({Text("a ").font(Font::custom("SFProDisplay-Bold", 14)) + Text::timer(now.addingTimeInterval(60)),
                        Shape(path).fill(Color::dynamic(Color(0, 0, 1), Color(0, 0, 0.5))).opacity(0.2),
                        Link(url("vimo://x"), Image("plus").renderingMode(ImageRenderingMode::template_))})
                    .lineLimit(1)
                    .multilineTextAlignment(TextAlignment::trailing)
                    .containerBackground(Color(1, 1, 1), ContainerBackgroundPlacement::widget);
    RenderTree tree = layOut(view, {170, 170});
    std::string error;
    // Going through dump and parse checks that the written text itself reads back to an equal
    // tree, not just the json value.
    auto back = renderTreeFromJson(json::parse(toJson(tree).dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, tree);
}

// Trees written one after another copy the text of the subtrees they share
// with the tree before; each must read exactly as if written on its own.
TEST(RenderTree, EntriesWrittenInTurnReadAsEachOnItsOwn) {
    auto text = [](const std::string& words, double y) {
        RenderNode node;
        node.kind = RenderNodeKind::text;
        node.frame = Rect{{0, y}, {40, 12}};
        node.text.runs = {{words, std::nullopt, Font::custom("SFProDisplay-Bold", 12), Color(1, 0, 0)}};
        return node;
    };
    // Opacity defaults to 1, so most groups keep the default value.
    auto group = [](std::vector<RenderNode> children, double opacity = 1) {
        RenderNode node;
        node.frame = Rect{{0, 0}, {100, 100}};
        node.opacity = opacity;
        node.children = std::move(children);
        return node;
    };
    auto tree = [](RenderNode root, double date) {
        RenderTree t;
        t.size = {100, 100};
        t.date = Date(date);
        t.root = std::move(root);
        return t;
    };
    RenderNode colour;
    colour.kind = RenderNodeKind::color;
    colour.color = Color(0, 0, 1);
    // rows is shared by most of the trees below, so the writer sees the same subtree again and
    // again.
    const RenderNode rows = group({text("kcal", 0), text("left", 12)});

    const RenderTree trees[] = {
        tree(group({rows, group({text("4:59", 30)}), colour}), 1),
        tree(group({rows, group({text("4:58", 30)}), colour}), 61),  // one text deep down changed
        tree(group({rows, group({text("4:58", 30)}), colour}), 61),  // all of it again
        tree(group({rows, group({text("4:57", 30)})}), 121),         // a child fewer
        tree(group({rows, colour, group({text("4:57", 30)}), colour}), 181),  // children moved and added
        tree(group({group({text("kcal", 0), text("over", 12)}, 0.5), group({text("4:56", 30)})}), 241),
        tree(group({}), 301),
        tree(group({rows, group({text("4:59", 30)}), colour}), 1),
        // Equal, but for the sign of a zero, which is not written.
        tree(group({text("zero", 0.0)}), 361),
        tree(group({text("zero", -0.0)}), 421),
    };
    // Builds the expected bytes by writing each tree with its own JsonWriter and joining them with
    // commas; expected.size() > 1 means an entry already follows the opening bracket.
    std::string expected = "[";
    for (const auto& t : trees) {
        std::string alone;
        JsonWriter aloneWriter(alone);
        writeJson(aloneWriter, t);
        expected += (expected.size() > 1 ? "," : "") + alone;
    }
    expected += "]";

    std::string written;
    JsonWriter w(written);
    w.beginArray();
    // One RenderTreeWriter writes every entry into the shared writer. Whatever it reuses from the
    // tree before must not change the bytes, so the result must equal the texts written one at a
    // time.
    RenderTreeWriter entries(w);
    for (const auto& t : trees) entries.write(t);
    w.endArray();
    EXPECT_EQ(written, expected);
    // The sign of zero must not appear either, so the 0.0 and -0.0 trees read alike.
    EXPECT_EQ(written.find("-0.0"), std::string::npos);
}

TEST(RenderTree, MalformedJsonGivesAReason) {
    // The root of this good tree holds a link, and the link holds a text; the paths in the cases
    // below reach into that shape.
    const json good = toJson(layOut(Link(url("vimo://x"), Text("a")), {50, 50}));
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    // Each case spoils one field and expects this exact reason. An array has no "size", so the
    // first case fails there before anything else is read.
    const Case cases[] = {
        {"not an object", [](json& j) { j = json::array(); }, "missing \"size\""},
        {"unknown kind", [](json& j) { j["root"]["kind"] = "button"; }, "unknown kind \"button\""},
        {"frame not a number", [](json& j) { j["root"]["frame"]["x"] = "0"; }, "\"x\" is not a number"},
        {"link without URL", [](json& j) { j["root"]["children"][0].erase("url"); }, "missing \"url\""},
        {"bad colour", [](json& j) { j["root"]["children"][0]["children"][0]["text"]["runs"][0]["color"]["light"] = {1, 2}; },
         "a colour value is not four numbers"},
        {"unknown path element",
         [](json& j) {
             // Turning the root into a shape with a curve element makes the path the part that
             // fails.
             j["root"]["kind"] = "shape";
             j["root"]["shape"] = {{"path", {{"curve", 1, 2}}}};
         },
         "unknown path element \"curve\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so the cases do not affect one another.
        json spoiled = good;
        c.spoil(spoiled);
        std::string error;
        EXPECT_FALSE(renderTreeFromJson(spoiled, error));
        EXPECT_EQ(error, c.reason);
    }

    json deep = good["root"];
    // Wraps the root in 300 more groups, each copying the root's frame, so the tree is deep enough
    // for the reader to refuse it with a reason rather than read on.
    for (int i = 0; i < 300; ++i)
        deep = json{{"kind", "group"}, {"frame", good["root"]["frame"]}, {"children", json::array({deep})}};
    json tooDeep = good;
    tooDeep["root"] = deep;
    std::string error;
    EXPECT_FALSE(renderTreeFromJson(tooDeep, error));
    EXPECT_EQ(error, "the tree is nested too deeply");
}

}  // namespace
}  // namespace platform::view
