/*
 * Tests for the food widget's medium and large faces, driven through the same layout path as the
 * host. The `FoodWidgetViews` fixture wraps each `FoodEntry` in a type-erased widget entry, lays
 * it out through `layoutFoodEntry` and reads the tree back with `drawnRows`, `looseTexts` and
 * `buttonLinks`. The tests cover which list is shown, row limits and shading, the empty-list note,
 * the placement of the divider, title and buttons, the placeholder, unsupported families,
 * OS-dependent backgrounds and the localized declaration. The fixture pins the OS version at
 * 17.0.0 unless a test overrides it in a narrower scope.
 */
#include "widgets/food/FoodWidget.h"
#include "widgets/food/FoodWidgetEntryView.h"

#include "widgets/common/WidgetColors.h"

#include "widgetdata/Localization.h"

#include "tests/widgets/FoodWidgetTestSupport.h"
#include "tests/widgets/ViewTestSupport.h"
#include "tests/widgets/WidgetTextsFixture.h"

#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Color;
using platform::WidgetFamily;
using platform::view::Font;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::RenderTree;

// Builds an intent whose list type carries the given identifier (or none) and the display string
// "shown", so only the identifier can steer the choice of list.
std::shared_ptr<FoodListTypeIntent> configured(std::optional<std::string> identifier) {
    auto intent = FoodListTypeIntent::init();
    intent->setType(FoodListType::initWithIdentifier(std::move(identifier), "shown"));
    return intent;
}

std::vector<WidgetFood> numberedFoods(const std::string& prefix, int count) {
    std::vector<WidgetFood> foods;
    // Each food gets its own adding URL ending in its number, so a URL check also proves which
    // position a row came from.
    for (int i = 1; i <= count; ++i)
        foods.push_back(foodRow(prefix + std::to_string(i), "vimo://widget/favorite/add/" + std::to_string(i)));
    return foods;
}

// Texts that are not part of a row: the title and the note of an empty list.
std::vector<const RenderNode*> looseTexts(const RenderTree& tree) {
    // Collects every text in the tree, then removes each text that sits inside a row link;
    // std::erase drops all copies of that pointer.
    std::vector<const RenderNode*> texts = nodesOfKind(tree.root, RenderNodeKind::text);
    for (const DrawnRow& row : drawnRows(tree))
        for (const RenderNode* inRow : nodesOfKind(*row.link, RenderNodeKind::text))
            std::erase(texts, inRow);
    return texts;
}

// Always looks the key up in English, matching the language the fixture ships its texts in.
std::string text(const char* key) { return localizedString(key, std::nullopt, "en"); }

// The host's medium and large widgets are this wide; the medium face's list
// leaves room for the 1-point divider and the 56-point button column.
constexpr double kWidth = 364;
// 364 − 1 − 56 = 307 points, so the list area's centre is at 153.5.
constexpr double kListWidth = kWidth - 1 - 56;

// The shipped texts and colours in English on a 17.0 device.
class FoodWidgetViews : public ShippedTextsTest {
protected:
    RenderTree layout(const FoodEntry& entry, WidgetFamily family) const {
        // The entry is captured by value, so the closure stays valid after this call returns;
        // padding 0 and the LightBg colour mirror how the widget draws its own face.
        platform::WidgetEntry erased{entry.date, [entry] {
            return platform::view::View(
                FoodWidgetEntryView{.entry = entry, .padding = 0, .bgColor = widgetColor("LightBg")});
        }};
        return layoutFoodEntry(FoodWidget().body(), erased, family);
    }
    RenderTree layout(const std::optional<FoodWidgetData>& data, WidgetFamily family,
                      std::shared_ptr<FoodListTypeIntent> configuration = FoodListTypeIntent::init()) const {
        // Stamps the entry with the current date; callers that omit the configuration get a fresh
        // intent with no list type set.
        return layout(FoodEntry{platform::Date::now(), data, std::move(configuration)}, family);
    }

    // Fixes the reported OS at 17.0.0 for every test in the fixture; a test's own ScopedOSVersion
    // overrides it only inside its scope.
    platform::ScopedOSVersion os_{{17, 0, 0}};
};

TEST_F(FoodWidgetViews, OnlyTheRecentOptionShowsTheRecentList) {
    const FoodWidgetData data{.recentFoods = {foodRow("Recent 1"), foodRow("Recent 2")},
                              .favoriteFoods = {foodRow("Favourite 1"), foodRow("Favourite 2")},
                              .emojiPlaceholder = {}};
    struct Case {
        const char* name;
        std::shared_ptr<FoodListTypeIntent> configuration;
        bool favorites;
    };
    // Only the exact identifier "Recent" selects the recent list; a different case, another
    // identifier, a missing identifier, a missing option or a null configuration all fall back to
    // favourites.
    const Case cases[] = {
        {"Recent", configured("Recent"), false},
        {"Favorites", configured("Favorites"), true},
        {"lower-case recent", configured("recent"), true},
        {"another identifier", configured("Water"), true},
        {"an option without identifier", configured(std::nullopt), true},
        {"no option", FoodListTypeIntent::init(), true},
        {"no configuration", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> expected = c.favorites ? std::vector<std::string>{"Favourite 1", "Favourite 2"}
                                                              : std::vector<std::string>{"Recent 1", "Recent 2"};
        EXPECT_EQ(rowNames(drawnRows(layout(data, WidgetFamily::systemMedium, c.configuration))), expected);

        RenderTree large = layout(data, WidgetFamily::systemLarge, c.configuration);
        EXPECT_EQ(rowNames(drawnRows(large)), expected);
        std::vector<const RenderNode*> title = looseTexts(large);
        // On the large face the only text outside the rows is the list's title.
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(joinedText(*title[0]), text(c.favorites ? "favorites" : "recent"));
        EXPECT_EQ(title[0]->text.runs.at(0).font, Font::custom("SFUIDisplay-Heavy", 18));
        EXPECT_EQ(title[0]->text.runs.at(0).color, widgetColor("Text"));
    }
}

TEST_F(FoodWidgetViews, FacesShowTheFirstRowsUpToTheirLimit) {
    // Seven favourites are more than either face holds, so the test checks that the list is cut
    // rather than squeezed.
    const FoodWidgetData data{.recentFoods = {}, .favoriteFoods = numberedFoods("F", 7), .emojiPlaceholder = "🥑"};
    struct Case {
        WidgetFamily family;
        int rows;
    };
    // The medium face keeps the first 3 rows and the large face the first 6, in input order.
    for (const Case& c : {Case{WidgetFamily::systemMedium, 3}, Case{WidgetFamily::systemLarge, 6}}) {
        SCOPED_TRACE(c.rows);
        std::vector<DrawnRow> rows = drawnRows(layout(data, c.family));
        ASSERT_EQ(rows.size(), size_t(c.rows));
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(rows[i].name, data.favoriteFoods[i].name);
            EXPECT_EQ(rows[i].info, data.favoriteFoods[i].info);
            EXPECT_EQ(rows[i].url, data.favoriteFoods[i].addingURL);
        }
    }
}

TEST_F(FoodWidgetViews, EmptyListShowsItsNoteAndKeepsTheButtons) {
    const char* carbs = "🥑 🥚 🥓 🧀";
    const char* meat = "🥩 🍗 🍖 🥓";
    auto withEmoji = [](const char* emoji) {
        return FoodWidgetData{.recentFoods = {}, .favoriteFoods = {}, .emojiPlaceholder = emoji};
    };
    struct Case {
        const char* name;
        WidgetFamily family;
        std::shared_ptr<FoodListTypeIntent> configuration;
        std::optional<FoodWidgetData> data;
        std::string note;
    };
    // The note is the list's localized text, then a blank line and the emoji line when the
    // placeholder is non-empty; an empty FoodWidgetData or missing data gives the text alone.
    const Case cases[] = {
        {"medium favourites with the carbs line", WidgetFamily::systemMedium, configured("Favorites"),
         withEmoji(carbs), text("favoriteFoodNote") + "\n\n" + carbs},
        {"large recent with the meat line", WidgetFamily::systemLarge, configured("Recent"), withEmoji(meat),
         text("recentFoodsNote") + "\n\n" + meat},
        {"large favourites without an emoji line", WidgetFamily::systemLarge, nullptr, FoodWidgetData{},
         text("favoriteFoodNote")},
        {"medium recent without data", WidgetFamily::systemMedium, configured("Recent"), std::nullopt,
         text("recentFoodsNote")},
        // Only the list shown counts: rows in the other one draw nothing.
        {"favourites empty, recent filled", WidgetFamily::systemLarge, nullptr,
         FoodWidgetData{.recentFoods = {foodRow("Egg")}, .favoriteFoods = {}, .emojiPlaceholder = carbs},
         text("favoriteFoodNote") + "\n\n" + carbs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = layout(c.data, c.family, c.configuration);
        EXPECT_TRUE(drawnRows(tree).empty());

        std::vector<const RenderNode*> texts = looseTexts(tree);
        ASSERT_FALSE(texts.empty());
        // The note is the last loose text: the large face draws its title first, and the medium
        // face draws no title.
        const RenderNode& note = *texts.back();  // over the list, after the large face's title
        EXPECT_EQ(joinedText(note), c.note);
        EXPECT_EQ(note.text.runs.at(0).font, Font::custom("SFUIDisplay-Regular", 12));
        EXPECT_EQ(note.text.runs.at(0).color, widgetColor("LightText"));
        EXPECT_EQ(note.text.alignment, platform::view::TextAlignment::center);
        EXPECT_EQ(texts.size(), c.family == WidgetFamily::systemLarge ? 2u : 1u);
        // Centred over the list area (left of the 1-point divider and the 56-point button column)
        // or the whole large face, and wrapped to fit it within the 20 points the rows keep
        // their texts from its edges.
        const bool isMedium = c.family == WidgetFamily::systemMedium;
        const double area = isMedium ? kListWidth : kWidth;
        // Medium: the centre is at 307 / 2 = 153.5; large: 364 / 2 = 182. The 20-point bounds
        // confine the wrapped note to the same inset the row texts use.
        EXPECT_DOUBLE_EQ(note.frame.center().x, area / 2);
        EXPECT_GE(note.frame.minX(), 20);
        EXPECT_LE(note.frame.maxX(), area - 20);

        std::vector<const RenderNode*> buttons = buttonLinks(tree);
        // The three buttons (search, barcode, quick food) stay even when the list is empty, in
        // this order.
        ASSERT_EQ(buttons.size(), 3u);
        const char* expected[][2] = {{"vimo://widget/search/open", "ios14_widget_plus"},
                                     {"vimo://widget/barcode/open", "ios14_widget_barcode"},
                                     {"vimo://widget/quickFood/open", "ios14_widget_quick_food"}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->url->absoluteString(), expected[i][0]);
            std::vector<const RenderNode*> icon = nodesOfKind(*buttons[i], RenderNodeKind::image);
            ASSERT_EQ(icon.size(), 1u);
            EXPECT_EQ(icon[0]->image.name, expected[i][1]);
            EXPECT_EQ(icon[0]->image.tint, widgetColor("Main"));
            // Every button icon must end inside the 364-point face.
            EXPECT_LE(icon[0]->frame.maxX(), kWidth);
        }
    }
}

TEST_F(FoodWidgetViews, RowsAreShadedInAlternationByTheirFirstPosition) {
    const Color shade = widgetColor("LightBg");
    ASSERT_NE(shade, Color::clear());
    const WidgetFood a = foodRow("A"), b = foodRow("B");
    struct Case {
        const char* name;
        WidgetFamily family;
        std::vector<WidgetFood> foods;
        std::vector<bool> shaded;
    };
    // Large faces shade the even positions and medium faces the odd ones, judged by the first
    // position at which a food appears. Large {a, b, b}: b first stands 2nd, so both of its rows
    // are shaded. Medium {a, a, b}: a first stands 1st and b 3rd, so all three rows are shaded.
    const Case cases[] = {
        {"large face: 2nd, 4th and 6th", WidgetFamily::systemLarge, numberedFoods("F", 6),
         {false, true, false, true, false, true}},
        {"medium face: 1st and 3rd", WidgetFamily::systemMedium, numberedFoods("F", 3), {true, false, true}},
        {"large face, a repeat of the 2nd", WidgetFamily::systemLarge, {a, b, b}, {false, true, true}},
        {"medium face, a repeat of the 1st", WidgetFamily::systemMedium, {a, a, b}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoodWidgetData data{.recentFoods = {}, .favoriteFoods = c.foods, .emojiPlaceholder = {}};
        std::vector<DrawnRow> rows = drawnRows(layout(data, c.family));
        ASSERT_EQ(rows.size(), c.shaded.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            // An unshaded row still carries a colour node, and it is clear rather than absent.
            EXPECT_EQ(rows[i].shade, c.shaded[i] ? shade : Color::clear());
        }
    }
}

TEST_F(FoodWidgetViews, RowDrawsNameInfoAndRadioButtonAcrossItsWholeLink) {
    struct Case {
        const char* name;
        WidgetFood food;
        Color infoColor;
    };
    WidgetFood overGoal = foodRow("Bread");
    overGoal.isOverGoal = true;
    WidgetFood recipe = foodRow("Stew");
    recipe.isRecipe = recipe.isMyRecipe = true;
    // Only isOverGoal turns the info red; recipe flags leave the half-opacity text colour of an
    // ordinary food.
    const Case cases[] = {
        {"within the goal", foodRow("Egg"), platform::view::opacity(widgetColor("Text"), 0.5)},
        {"over the goal", overGoal, widgetColor("RedUniversal")},
        {"a recipe looks like a food", recipe, platform::view::opacity(widgetColor("Text"), 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = layout(FoodWidgetData{.recentFoods = {}, .favoriteFoods = {c.food}, .emojiPlaceholder = {}},
                                 WidgetFamily::systemLarge);
        std::vector<DrawnRow> rows = drawnRows(tree);
        ASSERT_EQ(rows.size(), 1u);
        const RenderNode& link = *rows[0].link;
        EXPECT_EQ(rows[0].infoColor, c.infoColor);

        std::vector<const RenderNode*> texts = nodesOfKind(link, RenderNodeKind::text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text.runs.at(0).font, Font::custom("SFUIDisplay-Semibold", 16));
        EXPECT_EQ(texts[0]->text.runs.at(0).color, widgetColor("Text"));
        EXPECT_EQ(texts[1]->text.runs.at(0).font, Font::custom("SFUIDisplay-Regular", 12));
        for (const RenderNode* line : texts) EXPECT_EQ(line->text.lineLimit, 1);
        // Both texts start 20 points in from the link's left edge.
        EXPECT_DOUBLE_EQ(texts[0]->frame.minX(), link.frame.minX() + 20);
        EXPECT_DOUBLE_EQ(texts[1]->frame.minX(), link.frame.minX() + 20);

        std::vector<const RenderNode*> radio = nodesOfKind(link, RenderNodeKind::image);
        ASSERT_EQ(radio.size(), 1u);
        EXPECT_EQ(radio[0]->image.name, "ios14_widget_radio_button");
        EXPECT_EQ(radio[0]->image.tint, widgetColor("Main"));
        // The radio button ends 13 points short of the link's right edge and is centred on it
        // vertically.
        EXPECT_DOUBLE_EQ(radio[0]->frame.maxX(), link.frame.maxX() - 13);
        EXPECT_DOUBLE_EQ(radio[0]->frame.center().y, link.frame.center().y);

        // The list spans the face inside its 5-point margins; a tap anywhere on the row adds the item.
        EXPECT_DOUBLE_EQ(link.frame.minX(), 5);
        EXPECT_DOUBLE_EQ(link.frame.maxX(), kWidth - 5);
        // Taps near both ends and at the middle of the row all resolve to the food's adding URL,
        // showing that the link covers the full width.
        for (double x : {6.0, kWidth / 2, kWidth - 6})
            EXPECT_EQ(platform::view::urlForTap(tree, {x, link.frame.center().y}), c.food.addingURL);
    }
}

// Positions worked out by hand with 24 × 24 icons and the fixed-advance font.
TEST_F(FoodWidgetViews, FacesPlaceDividerHeaderButtonsAndList) {
    // Two favourites are used so that the stacking of one row under another can be checked.
    const FoodWidgetData data{.recentFoods = {}, .favoriteFoods = numberedFoods("F", 2), .emojiPlaceholder = {}};

    RenderTree medium = layout(data, WidgetFamily::systemMedium);
    std::vector<const RenderNode*> shapes = nodesOfKind(medium.root, RenderNodeKind::shape);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->shape.fill, platform::view::opacity(widgetColor("Main"), 0.35));
    EXPECT_DOUBLE_EQ(shapes[0]->frame.minX(), kListWidth);
    EXPECT_DOUBLE_EQ(shapes[0]->frame.width(), 1);
    // The divider is 78% of the 170-point face, 132.6 points, centred at y = 85.
    EXPECT_NEAR(shapes[0]->frame.height(), 170 * 0.78, 1e-9);
    EXPECT_NEAR(shapes[0]->frame.center().y, 85, 1e-9);
    std::vector<DrawnRow> rows = drawnRows(medium);
    ASSERT_EQ(rows.size(), 2u);
    // Rows in the medium face start at the list's left edge, 8 points down, and fill the 307-point
    // list width.
    EXPECT_EQ(rows[0].link->frame.origin, (platform::Point{0, 8}));
    EXPECT_DOUBLE_EQ(rows[0].link->frame.width(), kListWidth);
    std::vector<double> iconEnds;
    for (const RenderNode* button : buttonLinks(medium))
        iconEnds.push_back(nodesOfKind(*button, RenderNodeKind::image).at(0)->frame.maxX());
    // 16 points either side of each icon. The quick-food label is two points
    // narrower than its icon, so its link is centred one point further right
    // and the icon reaches one more point out of it.
    EXPECT_EQ(iconEnds, (std::vector<double>{kWidth - 16, kWidth - 16, kWidth - 15}));

    RenderTree large = layout(data, WidgetFamily::systemLarge);
    const RenderNode& title = *looseTexts(large).at(0);
    EXPECT_DOUBLE_EQ(title.frame.minX(), 16);
    // The title starts at the 16-point margin and is centred at y = 28, so its 24-point line spans
    // y = 16 to 40.
    EXPECT_DOUBLE_EQ(title.frame.center().y, 16 + 12);
    iconEnds.clear();
    for (const RenderNode* button : buttonLinks(large))
        iconEnds.push_back(nodesOfKind(*button, RenderNodeKind::image).at(0)->frame.maxX());
    // 23 points apart, the row reaching one point into the 16-point margin.
    EXPECT_EQ(iconEnds, (std::vector<double>{kWidth - 15 - 47 - 47, kWidth - 15 - 47, kWidth - 15}));
    rows = drawnRows(large);
    ASSERT_EQ(rows.size(), 2u);
    // The first row starts under the 16-point margin, the 24-point title and a 10-point gap, at y
    // = 50; the next row starts where the first ends.
    EXPECT_DOUBLE_EQ(rows[0].link->frame.minY(), 16 + 24 + 10);
    EXPECT_DOUBLE_EQ(rows[1].link->frame.minY(), rows[0].link->frame.maxY());
}

TEST_F(FoodWidgetViews, PlaceholderShowsTheSampleRowsLinkedToTheSearch) {
    const platform::WidgetConfiguration widget = FoodWidget().body();
    const Color fits = platform::view::opacity(widgetColor("Text"), 0.5);
    struct Row {
        const char* name;
        const char* info;
        Color infoColor;
    };
    // The sample rows are fixed in this order; only Bread is over its goal, which gives its info
    // the red colour.
    const Row sample[] = {{"Egg", "2g Net carbs / egg", fits},
                          {"Bread", "22g Net carbs / 100g", widgetColor("RedUniversal")},
                          {"Avocado", "2g Net carbs / oz", fits},
                          {"Chicken", "0.5g Net carbs / 100g", fits},
                          {"Bacon", "12g Net carbs / slice cooked", fits}};
    // The medium placeholder shows the first 3 sample rows and the large placeholder all 5.
    for (auto [family, count] : {std::pair{WidgetFamily::systemMedium, 3}, std::pair{WidgetFamily::systemLarge, 5}}) {
        SCOPED_TRACE(count);
        std::vector<DrawnRow> rows =
            drawnRows(layoutFoodEntry(widget, widget.placeholder({.family = family}), family));
        ASSERT_EQ(rows.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(sample[i].name);
            EXPECT_EQ(rows[i].name, sample[i].name);
            EXPECT_EQ(rows[i].info, sample[i].info);
            EXPECT_EQ(rows[i].infoColor, sample[i].infoColor);
            // Every placeholder row opens the search in the host app.
            EXPECT_EQ(rows[i].url->absoluteString(), "vimo://widget/search/open");
        }
    }
}

TEST_F(FoodWidgetViews, OtherFamiliesDrawNothing) {
    const FoodWidgetData data{.recentFoods = {}, .favoriteFoods = numberedFoods("F", 3), .emojiPlaceholder = "🥑"};
    for (WidgetFamily family : platform::allWidgetFamilies()) {
        // Only the two supported families are skipped; every other family must draw no background
        // and no visible node.
        if (family == WidgetFamily::systemMedium || family == WidgetFamily::systemLarge) continue;
        SCOPED_TRACE(platform::debugDescription(family));
        RenderTree tree = layout(data, family);
        EXPECT_EQ(tree.containerBackground, std::nullopt);
        for (RenderNodeKind kind : {RenderNodeKind::text, RenderNodeKind::image, RenderNodeKind::link,
                                    RenderNodeKind::shape, RenderNodeKind::color})
            EXPECT_TRUE(nodesOfKind(tree.root, kind).empty());
    }
}

TEST_F(FoodWidgetViews, BackgroundAndMarginsFollowTheSystemVersion) {
    const Color background = widgetColor("LightBg");
    const FoodWidgetData data{.recentFoods = {}, .favoriteFoods = numberedFoods("F", 3), .emojiPlaceholder = {}};
    // On 17.0.0 content margins are disabled and the background moves to the container. On 16.4.1
    // the first colour node instead fills the whole face with LightBg.
    for (auto [version, isModern] : {std::pair{platform::OperatingSystemVersion{17, 0, 0}, true},
                                     std::pair{platform::OperatingSystemVersion{16, 4, 1}, false}}) {
        SCOPED_TRACE(version.description());
        // Overrides the fixture's 17.0.0 for this loop iteration only.
        platform::ScopedOSVersion os(version);
        EXPECT_EQ(FoodWidget().body().isContentMarginsDisabled(), isModern);
        for (WidgetFamily family : {WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
            SCOPED_TRACE(platform::debugDescription(family));
            RenderTree tree = layout(data, family);
            std::vector<const RenderNode*> colors = nodesOfKind(tree.root, RenderNodeKind::color);
            ASSERT_FALSE(colors.empty());
            const bool fillsBehind = colors[0]->color == background &&
                                     colors[0]->frame == platform::Rect{{0, 0}, familySize(family)};
            if (isModern) {
                EXPECT_EQ(tree.containerBackground, background);
                EXPECT_FALSE(fillsBehind);
            } else {
                EXPECT_EQ(tree.containerBackground, std::nullopt);
                EXPECT_TRUE(fillsBehind);
            }
        }
    }
}

TEST_F(FoodWidgetViews, DeclarationNamesTheWidgetInTheUserLanguage) {
    // The English name is read first so that each language can be compared against it.
    useLanguage("en");
    const std::string english = FoodWidget().body().configurationDisplayName();
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        const platform::WidgetConfiguration widget = FoodWidget().body();
        EXPECT_EQ(widget.kind(), "Food Widget");
        EXPECT_EQ(widget.intentClassName(), "FoodListTypeIntent");
        EXPECT_NE(std::dynamic_pointer_cast<FoodListTypeIntent>(widget.makeIntent()), nullptr);
        EXPECT_EQ(widget.supportedFamilies(),
                  (std::vector<WidgetFamily>{WidgetFamily::systemMedium, WidgetFamily::systemLarge}));
        EXPECT_EQ(widget.configurationDisplayName(),
                  localizedString("fasting.widgets14.title.food", std::nullopt, language));
        EXPECT_EQ(widget.description(),
                  localizedString("fasting.widgets14.description.food", std::nullopt, language));
        // The display name matches the English one only when the language is English, so the
        // German name must really differ.
        EXPECT_EQ(widget.configurationDisplayName() == english, std::string(language) == "en");
    }
}

}  // namespace
}  // namespace vimo::test
