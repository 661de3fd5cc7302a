#include "widgets/fasting/FastingWidget.h"
#include "widgets/food/FoodWidget.h"
#include "widgets/fourcircles/FourCirclesWidget.h"
#include "widgets/onecircle/OneCircleWidget.h"
#include "widgets/water/WaterWidget.h"

#include "intents/FoodListTypeIntent.h"
#include "intents/OneCircleWidgetIntent.h"

#include "widgetdata/Localization.h"

#include "store/SharedPreference.h"

#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/viewkit/BundleFontConfiguration.h"
#include "platform/viewkit/FontMap.h"
#include "platform/viewkit/PangoText.h"
#include "platform/viewkit/TimerText.h"
#include "platform/widgetkit/WidgetEntryLayout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <pango/pangofc-fontmap.h>
#include <pango/pangoft2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>

namespace vimo::test {
namespace {

namespace view = platform::view;
using platform::Rect;
using platform::WidgetFamily;
using view::RenderNode;
using view::RenderNodeKind;

// Texts are measured as Pellora measures them: through the font
// configuration its bundle ships (the built-in fonts and the colour emoji
// font, none of the system's rules), not the machine's.
class ShippedFonts {
public:
    ShippedFonts() {
        FcConfig* config = view::loadFontConfiguration(std::filesystem::path(PELLORA_BUNDLE) / "fonts.conf");
        // A build that found none of the fonts ships none: Pellora then uses the system's.
        if (!config) return;
        PangoFontMap* fontMap = pango_ft2_font_map_new();
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
        FcConfigDestroy(config);
        view::setMeasuringFontMap(fontMap);
        g_object_unref(fontMap);
    }
    ~ShippedFonts() { view::setMeasuringFontMap(nullptr); }
    ShippedFonts(const ShippedFonts&) = delete;
    ShippedFonts& operator=(const ShippedFonts&) = delete;
};

// What a user has tracked when the widgets are looked at, on 5 March 2026 at
// 10:00 in Berlin: one container each, since a process opens its store once.
struct Tracked {
    const char* name;
    fixture::Day today;
    std::vector<fixture::Fast> fasts;
    bool calculatorFinished = true;
    bool foods = false;
};

const fixture::Day kUnderGoal{.currentCalories = 1268, .currentNetCarbs = 14.6, .currentProteins = 84,
                                  .currentFat = 97, .currentWater = 1250};
const fixture::Day kAtGoal{.currentCalories = 1800, .currentNetCarbs = 25, .currentProteins = 110,
                               .currentFat = 140, .currentWater = 2500};
const fixture::Day kOverGoal{.currentCalories = 2450, .currentNetCarbs = 31, .currentProteins = 132,
                                 .currentFat = 171, .currentWater = 3250};

// A fast as the host app stores it, logged in the device's zone.
fixture::Fast fast(const char* start, const char* end, int goal, bool ended, bool trackingEnded) {
    return {.start = start, .end = end, .goal = goal, .isFastEnded = ended, .isFastTrackingEnded = trackingEnded,
            .startDateOffset = 1, .endDateOffset = 1, .fastType = 1, .uuid = std::string("fast-") + start};
}

const Tracked kTracked[] = {
    {"NothingYet", {}, {}, false},
    {"FastingUnderGoal", kUnderGoal, {fast("2026-03-04 20:00", "2026-03-05 12:00", 16, false, false)}, true, true},
    {"GoalsReached", kAtGoal, {fast("2026-03-04 18:00", "2026-03-05 10:00", 16, false, false)}},
    {"ExtraTimeOverGoal", kOverGoal, {fast("2026-03-04 08:00", "2026-03-05 04:00", 20, false, false)}},
    {"EatingWindow", kUnderGoal, {fast("2026-03-04 18:00", "2026-03-05 08:00", 14, true, false)}},
    {"EndedHoursAgo", kUnderGoal, {fast("2026-03-04 16:00", "2026-03-05 08:30", 16, true, true)}},
    {"EndedDaysAgo", kUnderGoal, {fast("2026-03-01 20:00", "2026-03-02 12:10", 16, true, true)}},
    {"NoFast", kOverGoal, {}},
};

// The units and modes that change the texts, as the host app writes them.
struct Units {
    const char* name;
    int64_t energyUnits;  // 0 kcal, 1 cal, 2 kJ
    int64_t waterUnits;   // 0 ml, 1 oz, 2 cups
    bool netCarbs;
};

constexpr Units kUnits[] = {{"kcal ml net-carbs", 0, 0, true},
                            {"kJ cups carbs", 2, 2, false},
                            {"cal oz net-carbs", 1, 1, true}};

// Each language with the device region its speakers usually have.
const struct {
    const char* code;
    const char* device;
} kLanguages[] = {{"en", "en_US"}, {"de", "de_DE"}, {"ru", "ru_RU"}};

// A widget placed on the home screen, with its configuration.
struct Placement {
    std::string name;
    platform::WidgetConfiguration widget;
    WidgetFamily family;
    std::shared_ptr<platform::INIntent> configuration;
};

std::vector<Placement> placements() {
    std::vector<Placement> all;
    auto fourCircles = makeFourCirclesWidget();
    all.push_back({"four circles, small", fourCircles, WidgetFamily::systemSmall, nullptr});
    all.push_back({"four circles, medium", fourCircles, WidgetFamily::systemMedium, nullptr});
    all.push_back({"four circles, large", fourCircles, WidgetFamily::systemLarge, nullptr});
    auto oneCircle = makeOneCircleWidget();
    for (const char* option : {"calories", "carbs", "protein", "fat", "water", "fasting"}) {
        auto intent = OneCircleWidgetIntent::init();
        intent->setType(OneCircleWidgetType::initWithIdentifier(option, option));
        all.push_back({std::string("one circle, ") + option, oneCircle, WidgetFamily::systemSmall, intent});
    }
    auto water = makeWaterWidget();
    all.push_back({"water, small", water, WidgetFamily::systemSmall, nullptr});
    all.push_back({"water, medium", water, WidgetFamily::systemMedium, nullptr});
    auto fasting = makeFastingWidget();
    all.push_back({"fasting, small", fasting, WidgetFamily::systemSmall, nullptr});
    all.push_back({"fasting, medium", fasting, WidgetFamily::systemMedium, nullptr});
    auto food = FoodWidget().body();
    for (const char* list : {"Recent", "Favorites"}) {
        auto intent = FoodListTypeIntent::init();
        intent->setType(FoodListType::initWithIdentifier(list, list));
        all.push_back({std::string("food, medium, ") + list, food, WidgetFamily::systemMedium, intent});
        all.push_back({std::string("food, large, ") + list, food, WidgetFamily::systemLarge, intent});
    }
    return all;
}

// The home-screen sizes of a large phone.
platform::Size displaySize(WidgetFamily family) {
    switch (family) {
        case WidgetFamily::systemSmall: return {170, 170};
        case WidgetFamily::systemMedium: return {364, 170};
        default: return {364, 382};
    }
}

// A ring's track: the stroked full circle every circle draws.
struct Ring {
    platform::Point center;
    double inner = 0;
    double outer = 0;
};

// One line of a text as pango draws it, in the widget's space: the ink of
// the whole line and of each of its characters.
struct DrawnLine {
    const RenderNode* text;
    Rect ink;
    std::vector<Rect> glyphs;
};

std::string joined(const RenderNode& node) {
    std::string text;
    for (const auto& run : node.text.runs) text += run.text;
    return text;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The room a text keeps from a ring, so that it reads as inside the ring
// rather than touching it.
constexpr double kClearance = 1;

// How far a rectangle reaches out of the disc of `radius` round `center`.
double outsideDisc(const Rect& r, platform::Point center, double radius) {
    double farthest = 0;
    for (double x : {r.minX(), r.maxX()})
        for (double y : {r.minY(), r.maxY()}) farthest = std::max(farthest, std::hypot(x - center.x, y - center.y));
    return farthest - radius;
}

// How far a rectangle reaches into the disc of `radius` round `center`.
double insideDisc(const Rect& r, platform::Point center, double radius) {
    double nearestX = std::clamp(center.x, r.minX(), r.maxX());
    double nearestY = std::clamp(center.y, r.minY(), r.maxY());
    return radius - std::hypot(nearestX - center.x, nearestY - center.y);
}

// Looks at a laid-out widget the way its user would: every text is set with
// pango through the bundle's font map exactly as the renderer sets it, and
// what does not fit is said in one line each.
class Inspection {
public:
    Inspection(const view::RenderTree& tree, const view::FontMap& fonts) : tree_(tree), fonts_(fonts) {
        context_ = view::createPangoContext();
        visit(tree.root);
    }
    ~Inspection() { g_object_unref(context_); }
    Inspection(const Inspection&) = delete;
    Inspection& operator=(const Inspection&) = delete;

    // `paragraph` tells the texts that the face lays out over several lines.
    std::vector<std::string> misfits(const std::function<bool(const std::string&)>& paragraph) const {
        std::vector<std::string> found;
        auto say = [&](const RenderNode& text, const std::string& what) {
            found.push_back("\"" + joined(text) + "\" " + what);
        };
        for (const SetText& text : texts_) {
            if (text.cut) say(*text.node, "is cut");
            if (text.wrapped && !paragraph(joined(*text.node))) say(*text.node, "wraps");
        }
        for (const DrawnLine& line : lines_) {
            for (const Ring& ring : rings_) {
                bool within = std::hypot(line.ink.center().x - ring.center.x, line.ink.center().y - ring.center.y) <
                              ring.inner;
                double over = 0;
                for (const Rect& glyph : line.glyphs)
                    over = std::max(over, within ? outsideDisc(glyph, ring.center, ring.inner - kClearance)
                                                 : insideDisc(glyph, ring.center, ring.outer + kClearance));
                if (over > 0) say(*line.text, "runs onto a ring by " + points(over));
            }
            for (const Rect& icon : icons_)
                if (touches(line, icon)) say(*line.text, "runs under an icon");
            const Rect widget{{0, 0}, tree_.size};
            if (!widget.contains(line.ink.origin) || !widget.contains({line.ink.maxX(), line.ink.maxY()}))
                say(*line.text, "runs out of the widget");
        }
        for (size_t i = 0; i < lines_.size(); ++i)
            for (size_t j = i + 1; j < lines_.size(); ++j)
                if (lines_[i].text != lines_[j].text &&
                    std::any_of(lines_[j].glyphs.begin(), lines_[j].glyphs.end(),
                                [&](const Rect& glyph) { return touches(lines_[i], glyph); }))
                    say(*lines_[i].text, "runs into \"" + joined(*lines_[j].text) + "\"");
        return found;
    }

    // The lines, as drawn, of each paragraph of each text that `chosen` picks.
    std::vector<std::vector<std::vector<std::string>>> paragraphsOf(
        const std::function<bool(const std::string&)>& chosen) const {
        std::vector<std::vector<std::vector<std::string>>> found;
        for (const SetText& text : texts_)
            if (chosen(joined(*text.node))) found.push_back(text.paragraphs);
        return found;
    }

private:
    struct SetText {
        const RenderNode* node;
        bool cut;
        bool wrapped;
        std::vector<std::vector<std::string>> paragraphs;
    };

    static bool touches(const DrawnLine& line, const Rect& r) {
        return overlap(line.ink, r) &&
               std::any_of(line.glyphs.begin(), line.glyphs.end(), [&](const Rect& g) { return overlap(g, r); });
    }

    static std::string points(double value) {
        std::ostringstream out;
        out.precision(1);
        out << std::fixed << value << " pt";
        return out.str();
    }

    void visit(const RenderNode& node) {
        if (node.opacity <= 0) return;
        switch (node.kind) {
            case RenderNodeKind::text: set(node); break;
            case RenderNodeKind::image: icons_.push_back(node.frame); break;
            case RenderNodeKind::shape: addRing(node); break;
            default: break;
        }
        for (const RenderNode& child : node.children) visit(child);
    }

    void addRing(const RenderNode& node) {
        if (!node.shape.stroke) return;
        for (const auto& element : node.shape.path.elements()) {
            double sweep = std::abs(element.endAngle.radians() - element.startAngle.radians());
            if (element.kind == platform::PathElement::Kind::arc && sweep >= 2 * std::numbers::pi - 1e-9) {
                double half = node.shape.strokeStyle.lineWidth / 2;
                rings_.push_back({element.center, element.radius - half, element.radius + half});
            }
        }
    }

    // The text's lines at its frame's width, timers as they read at the
    // tree's date: more lines than its line limit shows means it is cut.
    void set(const RenderNode& node) {
        std::vector<view::MeasuredRun> runs;
        bool blank = true;
        for (const auto& run : node.text.runs) {
            runs.push_back({run.timerDate ? view::timerText(*run.timerDate, tree_.date) : run.text, run.font});
            blank = blank && runs.back().text.find_first_not_of(" \n") == std::string::npos;
        }
        if (blank) return;
        PangoLayout* layout = view::createPangoLayout(context_, fonts_, runs, std::max(0.0, node.frame.width()),
                                                      node.text.alignment);
        int shown = node.text.lineLimit.value_or(pango_layout_get_line_count(layout));
        std::vector<std::vector<std::string>> paragraphs;
        const std::string whole = pango_layout_get_text(layout);
        for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            const auto* l = static_cast<PangoLayoutLine*>(line->data);
            if (l->is_paragraph_start || paragraphs.empty()) paragraphs.emplace_back();
            paragraphs.back().push_back(whole.substr(size_t(l->start_index), size_t(l->length)));
        }
        texts_.push_back({&node, pango_layout_get_line_count(layout) > shown, pango_layout_is_wrapped(layout) != 0,
                          std::move(paragraphs)});
        auto inFrame = [&](const PangoRectangle& r) {
            return Rect{{node.frame.minX() + double(r.x) / PANGO_SCALE, node.frame.minY() + double(r.y) / PANGO_SCALE},
                        {double(r.width) / PANGO_SCALE, double(r.height) / PANGO_SCALE}};
        };
        // Each character's ink, gathered by the line it is drawn on.
        std::map<PangoLayoutLine*, int> lineIndex;
        int index = 0;
        for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
            lineIndex[static_cast<PangoLayoutLine*>(line->data)] = index++;
        std::map<int, DrawnLine> drawn;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle ink;
            pango_layout_iter_get_cluster_extents(iter, &ink, nullptr);
            int line = lineIndex[pango_layout_iter_get_line_readonly(iter)];
            if (ink.width <= 0 || ink.height <= 0 || line >= shown) continue;
            Rect glyph = inFrame(ink);
            auto [at, added] = drawn.try_emplace(line, DrawnLine{&node, glyph, {}});
            DrawnLine& d = at->second;
            double minX = std::min(d.ink.minX(), glyph.minX()), minY = std::min(d.ink.minY(), glyph.minY());
            d.ink = {{minX, minY},
                     {std::max(d.ink.maxX(), glyph.maxX()) - minX, std::max(d.ink.maxY(), glyph.maxY()) - minY}};
            d.glyphs.push_back(glyph);
        } while (pango_layout_iter_next_cluster(iter));
        pango_layout_iter_free(iter);
        for (auto& [line, d] : drawn) lines_.push_back(std::move(d));
        g_object_unref(layout);
    }

    const view::RenderTree& tree_;
    const view::FontMap& fonts_;
    PangoContext* context_ = nullptr;
    std::vector<SetText> texts_;
    std::vector<DrawnLine> lines_;
    std::vector<Ring> rings_;
    std::vector<Rect> icons_;
};

void PrintTo(const Tracked& tracked, std::ostream* out) { *out << tracked.name; }

class ShippedTextsFit : public ::testing::TestWithParam<Tracked> {
protected:
    ShippedTextsFit() {
        const Tracked& tracked = GetParam();
        if (tracked.calculatorFinished) container_.day("2026-03-05", tracked.today);
        for (const auto& f : tracked.fasts) container_.fast(f);
        if (tracked.foods) addFoods();
        container_.userDefaults({{"calculatorfinish", tracked.calculatorFinished},
                                 {"kVimoWaterWidget", true},
                                 {"kVimoFastingWidget", true},
                                 {"kVimoBreakdownByMeals", true},
                                 {"activity_goals_is_off", true}});
    }

    // The settings and user defaults of a units choice and a language,
    // written as the host app leaves them.
    void use(const Units& units, const std::string& language) {
        container_.settings({{"goalCalories", 1800.0},
                             {"goalNetCarbs", 25.0},
                             {"goalProtein", 110.0},
                             {"goalFat", 140.0},
                             {"goalWater", 2500.0},
                             {"energyUnits", units.energyUnits},
                             {"waterUnits", units.waterUnits}});
        container_.userDefaults({{"user_language_code", language},
                                 {"kVimoEnergyUnits", units.energyUnits},
                                 {"kCountNetCarbsMode", units.netCarbs},
                                 {"is_carbs_priority", !units.netCarbs}});
        container_.write();
        // A fresh reader: two writes within the file time's granularity can
        // leave files of one size that a cached reader takes for unchanged.
        SharedPreference::shared()->setSharedDefaults(
            std::make_shared<platform::UserDefaults>(container_.userDefaultsFile()));
    }

    void addFoods() {
        fixture::Serving slice{.calories = 121, .carbohydrate = 0.4, .protein = 7.5, .fat = 10, .numberOfUnits = 1,
                               .measurementDescription = "slice", .servingDescription = "1 slice",
                               .metricServingAmount = 30, .metricServingUnit = "g"};
        fixture::Serving half{.calories = 160, .carbohydrate = 8.5, .fiber = 6.7, .protein = 2, .fat = 14.7,
                              .numberOfUnits = 1, .measurementDescription = "serving",
                              .servingDescription = "1/2 fruit", .metricServingAmount = 100,
                              .metricServingUnit = "g"};
        fixture::Serving egg{.calories = 72, .carbohydrate = 0.4, .protein = 6.3, .fat = 4.8, .numberOfUnits = 1,
                             .measurementDescription = "large", .servingDescription = "1 large",
                             .metricServingAmount = 50, .metricServingUnit = "g"};
        const struct {
            const char* name;
            fixture::Serving serving;
            const char* at;
        } foods[] = {{"Cheddar Cheese", slice, "2026-03-04 16:00"},
                     // Users put emoji in their foods' names.
                     {"\U0001F951 Avocado toast", half, "2026-03-04 12:00"},
                     {"Eggs", egg, "2026-03-04 08:00"}};
        auto& yesterday = container_.day("2026-03-04", kUnderGoal);
        for (const auto& f : foods) {
            fixture::Food food{.name = f.name, .servings = {f.serving}, .defaultServing = f.serving};
            container_.favoriteFood(food);
            yesterday.meal({.food = food, .slot = 1, .at = f.at, .serving = f.serving, .quantity = 2});
        }
    }

    // Lays out each placement that `chosen` picks, in every units choice and
    // language, as the user sees it (and, before the calculator is finished,
    // as the placeholder too), and hands `look` the tree with its place.
    void lookAtEvery(const std::function<bool(const Placement&)>& chosen,
                     const std::function<void(const std::string& where, const view::RenderTree& tree,
                                              const view::FontMap& fonts, const Placement& placed)>& look) {
        const std::vector<Placement> widgets = placements();
        for (const Units& units : kUnits) {
            for (const auto& [language, device] : kLanguages) {
                platform::ScopedLocale region(device);
                use(units, language);
                auto fonts = view::FontMap::forMainBundle();
                for (const Placement& placed : widgets) {
                    if (!chosen(placed)) continue;
                    std::vector<platform::WidgetEntry> entries{
                        placed.widget.timeline(placed.configuration, {placed.family, displaySize(placed.family)})
                            .entries.front()};
                    if (!GetParam().calculatorFinished)
                        entries.push_back(placed.widget.placeholder({placed.family, displaySize(placed.family)}));
                    for (const platform::WidgetEntry& entry : entries) {
                        auto tree = platform::layoutEntry(placed.widget, entry, placed.family,
                                                          displaySize(placed.family));
                        look(std::string(language) + ", " + units.name + ", " + placed.name, tree, *fonts, placed);
                    }
                }
            }
        }
    }

    // The notes of an empty food list in the user's language, the texts
    // besides the fasting faces' blocks that are meant to run over lines.
    static std::vector<std::string> notes() {
        return {localizedString("favoriteFoodNote", std::nullopt, appLanguageCode()),
                localizedString("recentFoodsNote", std::nullopt, appLanguageCode())};
    }

    static bool isNote(const std::string& text) {
        auto all = notes();
        return std::any_of(all.begin(), all.end(), [&](const std::string& n) { return text.starts_with(n); });
    }

    ShippedFonts fonts_;
    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    platform::ScopedClock clock_{localDate("2026-03-05 10:00")};
    AppGroupFixture container_;
};

// Every text a widget shows, in every shipped language, family and state, is
// drawn whole: none is cut short, none breaks where its place holds one line,
// and none runs onto a ring, under an icon, into another text or out of the
// widget. The render tree holds both appearances' colours, so this holds in
// light and dark alike.
TEST_P(ShippedTextsFit, EveryTextIsDrawnWholeInItsPlace) {
    lookAtEvery([](const Placement&) { return true; },
                [](const std::string& where, const view::RenderTree& tree, const view::FontMap& fonts,
                   const Placement& placed) {
                    bool fasting = placed.widget.kind() == "FastingWidget";
                    auto paragraph = [&](const std::string& text) { return fasting || isNote(text); };
                    for (const std::string& misfit : Inspection(tree, fonts).misfits(paragraph))
                        ADD_FAILURE() << where << ": " << misfit;
                });
}

// The words of a drawn line, split at any blank: a no-break space keeps two
// words on one line, but they are still two.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= line.size(); ++i) {
        bool blank = i == line.size() || line[i] == ' ' || line.compare(i, 2, "\u00A0") == 0;
        if (!blank) {
            word += line[i];
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (i < line.size() && line[i] != ' ') ++i;
    }
    return words;
}

bool hasLetter(const std::string& word) {
    for (const char* c = word.c_str(); *c; c = g_utf8_next_char(c))
        if (g_unichar_isalnum(g_utf8_get_char(c))) return true;
    return false;
}

// A word of one letter (a preposition, a conjunction, an article) reads as
// the start of what follows it.
bool oneLetter(const std::string& word) {
    const char* end = nullptr;
    if (!g_utf8_validate(word.c_str(), static_cast<gssize>(word.size()), &end)) return false;
    return g_utf8_strlen(word.c_str(), static_cast<gssize>(word.size())) == 1 &&
           g_unichar_isalpha(g_utf8_get_char(word.c_str()));
}

// The note of an empty food list breaks where a reader pauses, in every
// language and family: no line starts with a dash or a mark that closes
// the words before it, none ends on a one-letter word, and no line of a
// wrapped paragraph holds a lone word (a dash is no word).
TEST_P(ShippedTextsFit, NotesBreakAtNaturalPlaces) {
    lookAtEvery(
        [](const Placement& placed) { return placed.widget.kind() == "Food Widget"; },
        [](const std::string& where, const view::RenderTree& tree, const view::FontMap& fonts, const Placement&) {
            for (const auto& paragraphs : Inspection(tree, fonts).paragraphsOf(isNote)) {
                std::string shown;
                for (const auto& paragraph : paragraphs)
                    for (const std::string& line : paragraph) shown += "\n  | " + line;
                for (const auto& paragraph : paragraphs) {
                    for (size_t i = 0; i < paragraph.size(); ++i) {
                        std::vector<std::string> words = wordsOf(paragraph[i]);
                        if (words.empty()) continue;
                        for (const char* opener :
                             {"\u2014", "\u2013", "-", ",", ".", ":", ";", "!", "?", ")", "\u00BB"})
                            if (words.front().starts_with(opener))
                                ADD_FAILURE() << where << ": a line starts with \"" << opener << "\"" << shown;
                        if (i + 1 < paragraph.size() && oneLetter(words.back()))
                            ADD_FAILURE() << where << ": a line ends on a one-letter word" << shown;
                    }
                    for (size_t i = 0; paragraph.size() > 1 && i < paragraph.size(); ++i) {
                        std::vector<std::string> words = wordsOf(paragraph[i]);
                        if (std::count_if(words.begin(), words.end(), hasLetter) < 2)
                            ADD_FAILURE() << where << ": a line of a wrapped paragraph holds one word" << shown;
                    }
                }
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Days, ShippedTextsFit, ::testing::ValuesIn(kTracked),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vimo::test
