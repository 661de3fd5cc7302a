/*
 * Checks the fasting helpers that choose the state, label, percent and goal-hours text drawn on
 * the widget's line and ring. Each case builds a record with fastingRecord and reads one helper.
 * The WidgetTextsTest fixture supplies the clock and returns text keys as they stand, so the
 * expected labels are keys. The Russian test uses the shipped texts instead, to check plural
 * forms.
 */
#include "widgets/common/FastingTexts.h"

#include "tests/widgets/WidgetTextsFixture.h"

#include "tests/support/LocalTime.h"

namespace vimo::test {
namespace {

using FastingTexts = WidgetTextsTest;

// The four flag combinations: ended sets isEnded, feeding sets both flags, and feedingNotEnded
// sets only isFeeding.
enum class Fast { running, ended, feeding, feedingNotEnded };

// A 16-hour fast from 20:00 yesterday to 12:00 today, two hours ahead of the clock.
FourCirclesWidgetData fastingRecord(Fast kind, bool isFastingWidgetOn = true) {
    FourCirclesWidgetData data;
    data.settings.isFastingWidgetOn = isFastingWidgetOn;
    // percent and absolutePercent are fixed at 0.875, since these helpers read the record as it is
    // and do not recompute progress.
    data.fastingData = FastingData{
        .startDate = localDate("2026-03-04 20:00"),
        .endDate = localDate("2026-03-05 12:00"),
        .isEnded = kind == Fast::ended || kind == Fast::feeding,
        .isFeeding = kind == Fast::feeding || kind == Fast::feedingNotEnded,
        .goal = 16,
        .percent = 0.875,
        .absolutePercent = 0.875,
    };
    return data;
}

TEST_F(FastingTexts, StatesOfTheLineAndTheRing) {
    FourCirclesWidgetData withoutFast;
    withoutFast.settings.isFastingWidgetOn = true;
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        FastingCircleState line;
        FastingCircleState ring;
    };
    // The ring drops an ended fast while the line still shows it. isFeeding gives the feeding
    // state whether or not isEnded is set. With the widget off, both states are none even when a
    // fast is present.
    const Case cases[] = {
        {"no data", std::nullopt, FastingCircleState::none, FastingCircleState::none},
        {"no fast", withoutFast, FastingCircleState::none, FastingCircleState::none},
        {"running", fastingRecord(Fast::running), FastingCircleState::fasting, FastingCircleState::fasting},
        {"ended: a fast on the line only", fastingRecord(Fast::ended), FastingCircleState::fasting,
         FastingCircleState::none},
        {"feeding window", fastingRecord(Fast::feeding), FastingCircleState::feeding, FastingCircleState::feeding},
        {"feeding, not marked ended", fastingRecord(Fast::feedingNotEnded), FastingCircleState::feeding,
         FastingCircleState::feeding},
        {"widget off, running", fastingRecord(Fast::running, false), FastingCircleState::none,
         FastingCircleState::none},
        {"widget off, feeding", fastingRecord(Fast::feeding, false), FastingCircleState::none,
         FastingCircleState::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fastingLineState(c.data), c.line);
        EXPECT_EQ(fastingRingState(c.data), c.ring);
    }
}

TEST_F(FastingTexts, LabelByTheRecordsMomentOrTheClock) {
    const platform::Date end = localDate("2026-03-05 12:00");
    struct Case {
        const char* name;
        Fast kind;
        bool isFastingWidgetOn;
        std::optional<platform::Date> date;
        const char* expected;
    };
    // The label compares the record's date, or the clock when the record has none, with the end:
    // before the end it is remaining, at or after it extraTime. An ended, non-feeding fast is
    // always sinceLastFast, and turning the widget off does not change the label.
    const Case cases[] = {
        {"ended, whatever the moment", Fast::ended, true, end.addingTimeInterval(-600),
         "fasting.widgets14.label.sinceLastFast"},
        {"ten minutes before the end", Fast::running, true, end.addingTimeInterval(-600),
         "fasting.widgets14.label.remaining"},
        {"at the end", Fast::running, true, end, "fasting.widgets14.label.extraTime"},
        {"after the end", Fast::running, true, end.addingTimeInterval(1), "fasting.widgets14.label.extraTime"},
        {"feeding before its end", Fast::feeding, true, end.addingTimeInterval(-1),
         "fasting.widgets14.label.remaining"},
        {"feeding at its end", Fast::feeding, true, end, "fasting.widgets14.label.extraTime"},
        {"no moment: the clock, two hours before", Fast::running, true, std::nullopt,
         "fasting.widgets14.label.remaining"},
        {"widget off still labels", Fast::running, false, end, "fasting.widgets14.label.extraTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FourCirclesWidgetData data = fastingRecord(c.kind, c.isFastingWidgetOn);
        data.date = c.date;
        EXPECT_EQ(fastingLineLabel(data), c.expected);
    }
    // With no date the clock is used, and 10:00 is an hour past a 09:00 end, so the label is
    // extraTime.
    FourCirclesWidgetData past = fastingRecord(Fast::running);
    past.fastingData->endDate = localDate("2026-03-05 09:00");
    EXPECT_EQ(fastingLineLabel(past), "fasting.widgets14.label.extraTime");
}

TEST_F(FastingTexts, PercentIsTheRecordsProgressEvenWithTheWidgetOff) {
    // Progress is read from the record's percent whether or not the widget is on.
    for (bool isOn : {true, false}) {
        SCOPED_TRACE(isOn);
        FourCirclesWidgetData data = fastingRecord(Fast::running, isOn);
        data.fastingData->percent = 0.42;
        EXPECT_EQ(fastingPercent(data), 0.42);
        EXPECT_EQ(fastingLinePercent(data), 0.42);
        EXPECT_EQ(fastingRingPercent(data), 0.42);
    }
}

TEST_F(FastingTexts, GoalHoursOnlyForAPositiveGoal) {
    struct Case {
        int64_t goal;
        const char* expected;
    };
    // Zero and negative goals give an empty text rather than a count.
    const Case cases[] = {{16, "hours count(16)"}, {1, "hours count(1)"}, {0, ""}, {-3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        FourCirclesWidgetData data = fastingRecord(Fast::running);
        data.fastingData->goal = c.goal;
        EXPECT_EQ(fastingGoalHoursText(data), c.expected);
    }
}

TEST_F(FastingTexts, EmptyWithoutDataOrFast) {
    FourCirclesWidgetData withoutFast;
    // With no record or no fast, all three percents are 0 and both texts are empty.
    for (const std::optional<FourCirclesWidgetData>& data : {std::optional<FourCirclesWidgetData>(), std::optional(withoutFast)}) {
        SCOPED_TRACE(data.has_value());
        EXPECT_EQ(fastingPercent(data), 0);
        EXPECT_EQ(fastingLinePercent(data), 0);
        EXPECT_EQ(fastingRingPercent(data), 0);
        EXPECT_EQ(fastingLineLabel(data), "");
        EXPECT_EQ(fastingGoalHoursText(data), "");
    }
}

using ShippedFastingTexts = ShippedTextsTest;

TEST_F(ShippedFastingTexts, RussianGoalHoursTakeTheirPluralForm) {
    // Russian picks the noun form from the number: 1 and 21 take one form, 2, 4 and 24 a second,
    // and 5, 12 and 16 a third.
    useLanguage("ru");
    struct Case {
        int64_t goal;
        const char* expected;
    };
    const Case cases[] = {{1, "1 час"},    {21, "21 час"},   {2, "2 часа"},   {4, "4 часа"},
                          {24, "24 часа"}, {5, "5 часов"},   {12, "12 часов"}, {16, "16 часов"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        FourCirclesWidgetData data = fastingRecord(Fast::running);
        data.fastingData->goal = c.goal;
        EXPECT_EQ(fastingGoalHoursText(data), c.expected);
    }
}

}  // namespace
}  // namespace vimo::test
