/*
 * Checks that the settings one call makes on a Rounding object's formatter stay for the calls
 * after it, and that numbers read back with the same settings. Each sequence starts from a fresh
 * Rounding, so its steps show how the earlier steps left the formatter.
 */
#include "store/Rounding.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vimo {
namespace {

using platform::Number;

// The device's locale groups with "." and separates with ",", so a text that
// shows neither comes from the formatter's own settings.
TEST(Rounding, SettingsStickToTheFormatter) {
    platform::ScopedLocale locale("de_DE");
    using Call = std::function<std::optional<std::string>(Rounding&)>;
    struct Step {
        const char* call;
        Call run;
        std::optional<std::string> expected;
    };
    // Each helper wraps one Rounding call in the same signature, so one step list can mix calls.
    auto round = [](double v) { return Call([v](Rounding& r) { return r.round(Number(v)); }); };
    auto roundInt = [](double v) { return Call([v](Rounding& r) { return r.roundInt(Number(v)); }); };
    auto roundTwo = [](double v) { return Call([v](Rounding& r) { return r.roundTwoDigit(Number(v)); }); };
    auto fraction = [](double v, int digits) {
        return Call([v, digits](Rounding& r) { return r.roundWithFractionMaxDigits(Number(v), digits); });
    };
    auto plain = [](double v) { return Call([v](Rounding& r) { return r.stringFromNumber(Number(v)); }); };

    // A fresh formatter gives one fraction digit, rounds half to even (0.25 to 0.2) and does not
    // group. roundInt sets zero fraction digits, which later round calls keep. roundTwoDigit sets
    // two integer digits, which round resets to one, while three fraction digits stay for round
    // (0.0625 to 0.062). A minimum of -1 integer digits prints no leading zero.
    const std::vector<std::vector<Step>> sequences = {
        {
            {"fresh round", round(12.34), "12.3"},
            {"half to even", round(0.25), "0.2"},
            {"no grouping", round(12345.67), "12345.7"},
            {"integer", round(5), "5"},
            {"fresh stringFromNumber", plain(0.75), "0.8"},
        },
        {
            {"roundInt", roundInt(12.64), "13"},
            {"round after roundInt", round(12.34), "12"},
            {"stringFromNumber after roundInt", plain(0.4), "0"},
        },
        {
            {"roundTwoDigit", roundTwo(5.25), "05.2"},
            {"fraction digits keep two integer digits", fraction(5.25, 0), "05"},
            {"round goes back to one integer digit", round(5.25), "5"},
            {"three fraction digits", fraction(1234.5678, 3), "1234.568"},
            {"round keeps three", round(0.0625), "0.062"},
        },
        {
            {"negative digit counts read as none", fraction(3.75, -2), "4"},
        },
        {
            {"negative minimum integer digits", [](Rounding& r) { return r.roundWithIntMinDigits(Number(0.5), -1); },
             ".5"},
        },
    };
    for (const auto& sequence : sequences) {
        // A new Rounding for each sequence keeps one sequence's settings from reaching the next.
        Rounding rounding;
        for (const Step& step : sequence) {
            SCOPED_TRACE(step.call);
            EXPECT_EQ(step.run(rounding), step.expected);
        }
    }
}

TEST(Rounding, NumberFromStringReadsWithTheSameSettings) {
    platform::ScopedLocale locale("de_DE");
    Rounding rounding;
    EXPECT_EQ(rounding.numberFromString("12.5"), Number(12.5));
    EXPECT_EQ(rounding.numberFromString("abc"), std::nullopt);
    // The round trip loses what round dropped: 7.25 formats to 7.2 and reads back as 7.2.
    EXPECT_EQ(rounding.numberFromString(*rounding.round(Number(7.25))), Number(7.2));
}

TEST(Rounding, SharedFormatterSeesTheSameSettings) {
    Rounding rounding;
    auto formatter = rounding.formatter();
    ASSERT_TRUE(formatter);
    // roundInt changes the formatter that was handed out earlier, not a copy of it.
    rounding.roundInt(Number(1));
    EXPECT_EQ(formatter->maximumFractionDigits(), 0);

    // With no formatter set, round has nothing to format and gives no text.
    rounding.setFormatter(nullptr);
    EXPECT_EQ(rounding.round(Number(1.5)), std::nullopt);
}

}  // namespace
}  // namespace vimo
