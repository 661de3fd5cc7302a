/*
 * Checks the builders of the fasting widget's small and big view states, which pick one case
 * (none, fasting, feeding or ended) from a record and fill it with text keys, dates and progress.
 * The small builder takes only the record. The big one also takes the entry date, against which
 * the day words of an ended fast are written. fastRecord and endedRecord shape the records. The
 * WidgetTextsTest fixture's clock reads 10:00 and returns keys without localising them, so
 * expected texts are keys joined with formatted values.
 */
#include "widgets/common/FastingViewState.h"

#include "widgets/common/FastingDateText.h"

#include "tests/widgets/WidgetTextsFixture.h"

#include "tests/support/LocalTime.h"

namespace vimo::test {
namespace {

using FastingViewState = WidgetTextsTest;
using Big = FastingBigViewState;
using Small = FastingSmallViewState;

// Seconds in an hour.
constexpr double kHour = 3600;

// The clock shows 10:00; a fast of 16 hours (and a window of 8) ends at 12:00.
FourCirclesWidgetData fastRecord(bool isEnded, bool isFeeding, std::optional<platform::Date> date = std::nullopt) {
    FourCirclesWidgetData data;
    data.settings.isFastingWidgetOn = true;
    data.date = date;
    // The goal and percents are fixed, so every case shows the same 0.875 progress.
    data.fastingData = FastingData{
        .startDate = localDate("2026-03-04 20:00"),
        .startOffset = 1,
        .endDate = localDate("2026-03-05 12:00"),
        .endOffset = 1,
        .isEnded = isEnded,
        .isFeeding = isFeeding,
        .goal = isFeeding ? 8 : 16,
        .percent = 0.875,
        .absolutePercent = 0.875,
    };
    return data;
}

// An ended fast of 16 hours 30 minutes that ended `hoursAgo` before the clock.
FourCirclesWidgetData endedRecord(double hoursAgo) {
    platform::Date end = localDate("2026-03-05 10:00").addingTimeInterval(-hoursAgo * kHour);
    FourCirclesWidgetData data = fastRecord(true, false);
    data.fastingData->endDate = end;
    data.fastingData->startDate = end.addingTimeInterval(-16.5 * kHour);
    // The goal is set to 0; the previous fast's duration checked below, 16h 30m, comes from the
    // two dates.
    data.fastingData->goal = 0;
    return data;
}

TEST_F(FastingViewState, NoneWithoutARecordOrAFast) {
    FourCirclesWidgetData withoutFast;
    for (const std::optional<FourCirclesWidgetData>& data :
         {std::optional<FourCirclesWidgetData>(), std::optional(withoutFast)}) {
        SCOPED_TRACE(data.has_value());
        // Without a record or a fast, both builders give none, and the big one adds the
        // start-a-fast button key.
        EXPECT_EQ(fastingSmallViewState(data),
                  (Small{Small::none{"fasting.widgets14.label.no.fasts", "fasting.widget.label.startTrackFast"}}));
        EXPECT_EQ(fastingBigViewState(localDate("2026-03-05 10:00"), data),
                  (Big{Big::none{"fasting.widgets14.label.no.fasts", "fasting.widget.label.startTrackFast",
                                 "fasting.widget.button.startAFast"}}));
    }
}

TEST_F(FastingViewState, SituationAndRemainingOrExtraTime) {
    const platform::Date end = localDate("2026-03-05 12:00");
    const platform::Date start = localDate("2026-03-04 20:00");
    // In every case the timer date is one second past the end.
    const platform::Date timer = end.addingTimeInterval(1);
    struct Case {
        const char* name;
        bool isEnded;
        bool isFeeding;
        std::optional<platform::Date> date;
        Small expected;
    };
    // Remaining or extraTime follows the record's date, or the clock (10:00, before the 12:00 end)
    // when the record has none. The feeding flag picks the feeding case even when isEnded is also
    // set.
    const Case cases[] = {
        {"ten minutes before the end", false, false, end.addingTimeInterval(-600),
         {Small::fasting{"fasting.widget.label.elapsed", start, "fasting.widget.label.remaining", timer, 0.875}}},
        {"at the end", false, false, end,
         {Small::fasting{"fasting.widget.label.elapsed", start, "fasting.widget.label.extraTime", timer, 0.875}}},
        {"no moment: the clock", false, false, std::nullopt,
         {Small::fasting{"fasting.widget.label.elapsed", start, "fasting.widget.label.remaining", timer, 0.875}}},
        {"feeding", false, true, end.addingTimeInterval(1),
         {Small::feeding{"fasting.widget.label.elapsed", start, "fasting.widget.label.extraTime", timer, 0.875}}},
        {"feeding wins over ended", true, true, std::nullopt,
         {Small::feeding{"fasting.widget.label.elapsed", start, "fasting.widget.label.remaining", timer, 0.875}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fastingSmallViewState(fastRecord(c.isEnded, c.isFeeding, c.date)), c.expected);
    }
}

TEST_F(FastingViewState, EndedFastShowsThePreviousFastsDuration) {
    FourCirclesWidgetData data = endedRecord(5);
    // The small state puts the previous fast's duration on a new line under its key, and the big
    // state puts it after a space.
    EXPECT_EQ(fastingSmallViewState(data),
              (Small{Small::ended{"fasting.widgets14.label.headline.sinceLastFast", data.fastingData->endDate,
                                  "fasting.widgets14.label.previousFast\n16h 30m"}}));
    auto big = std::get<Big::ended>(fastingBigViewState(localDate("2026-03-05 10:00"), data).value);
    EXPECT_EQ(big.lastFastDurationText, "fasting.widgets14.label.previousFast 16h 30m");
    EXPECT_EQ(big.linkText, "fasting.widget.button.startAFast");
}

TEST_F(FastingViewState, SinceTheLastFastIsATimerForUpToTwoDays) {
    struct Case {
        const char* name;
        double hoursAgo;
        const char* text;
        bool hasTimer;
    };
    // Under 48 hours, the elapsed text stays bare and the end date is given as a live timer. From
    // 48 hours on, the time is written out in days, hours and minutes and no timer date is given.
    // An end 3 hours ahead still gets the timer.
    const Case cases[] = {
        {"47 h 59 min", 47 + 59.0 / 60, "fasting.widget.label.elapsed ", true},
        {"48 h", 48, "fasting.widget.label.elapsed 2d", false},
        {"2 d 3 h 10 min", 51 + 10.0 / 60, "fasting.widget.label.elapsed 2d 3h 10m", false},
        {"an end still ahead", -3, "fasting.widget.label.elapsed ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FourCirclesWidgetData data = endedRecord(c.hoursAgo);
        auto big = std::get<Big::ended>(fastingBigViewState(localDate("2026-03-05 10:00"), data).value);
        EXPECT_EQ(big.sinceLastFastText, c.text);
        EXPECT_EQ(big.sinceLastFastDate,
                  c.hasTimer ? std::optional(data.fastingData->endDate) : std::optional<platform::Date>());
    }
}

// The day words look at the entry date, while the time since the end is the clock's.
TEST_F(FastingViewState, EndedFastWritesItsStartAndEndForTheEntryDate) {
    FourCirclesWidgetData data = endedRecord(5);
    // A start offset of 4 against the end's 1 shows that each date is written with its own offset.
    data.fastingData->startOffset = 4;
    // The entry date is a day before the clock, while sinceLastFastDate still holds the end
    // itself.
    const platform::Date entryDate = localDate("2026-03-04 10:00");
    auto big = std::get<Big::ended>(fastingBigViewState(entryDate, data).value);
    EXPECT_EQ(big.lastFastStartedText, "fasting.last.started.title " +
                                           fastingDateText(data.fastingData->startDate, 4, entryDate));
    EXPECT_EQ(big.lastFastEndedText,
              "fasting.widget.label.ended " + fastingDateText(data.fastingData->endDate, 1, entryDate));
    EXPECT_EQ(big.sinceLastFastDate, data.fastingData->endDate);
}

TEST_F(FastingViewState, MediumFastAndFeedingTexts) {
    const platform::Date end = localDate("2026-03-05 12:00");
    const platform::Date start = localDate("2026-03-04 20:00");
    FourCirclesWidgetData fasting = fastRecord(false, false, end.addingTimeInterval(-600));
    // The title carries the 16-hour goal, and the percent text rounds 0.875 up to 88%. A running
    // fast offers the end-fast button.
    EXPECT_EQ(fastingBigViewState(end, fasting),
              (Big{Big::fasting{"fasting.widget.label.now fasting.widget.title hours count(16)",
                                "fasting.widget.label.remaining", end.addingTimeInterval(1), 0.875,
                                "fasting.widget.label.elapsed", start,
                                "88% fasting.widget.label.suffixOF short hours count(16) fasting.widgets14.label.fast",
                                "fasting.widget.button.endFast"}}));
    // A record marked both ended and feeding takes the feeding case, with its 8-hour goal, the
    // extraTime label at the end and the start-a-fast button.
    FourCirclesWidgetData feeding = fastRecord(true, true, end);
    EXPECT_EQ(
        fastingBigViewState(end, feeding),
        (Big{Big::feeding{"fasting.widget.label.now fasting.widget.label.feeding hours count(8)",
                          "fasting.widget.label.extraTime", end.addingTimeInterval(1), 0.875,
                          "fasting.widget.label.elapsed", start,
                          "88% fasting.widget.label.suffixOF short hours count(8) fasting.widgets14.label.feedingWindow",
                          "fasting.widget.button.startAFast"}}));
}

TEST_F(FastingViewState, PercentIsRoundedUpAndNotCapped) {
    struct Case {
        double percent;
        double absolutePercent;
        const char* start;
    };
    // The percent text rounds absolutePercent up to a whole percent (0.451 gives 46%, 0.001 gives
    // 1%) and is not capped, so 1.2 gives 120%. pct keeps the record's capped percent.
    const Case cases[] = {
        {0.451, 0.451, "46% "}, {0.45, 0.45, "45% "}, {1, 1.2, "120% "}, {0, 0, "0% "}, {0.001, 0.001, "1% "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absolutePercent);
        FourCirclesWidgetData data = fastRecord(false, false);
        data.fastingData->percent = c.percent;
        data.fastingData->absolutePercent = c.absolutePercent;
        auto big = std::get<Big::fasting>(fastingBigViewState(localDate("2026-03-05 10:00"), data).value);
        EXPECT_TRUE(big.percentFastText.starts_with(c.start)) << big.percentFastText;
        EXPECT_EQ(big.pct, c.percent);
    }
}

}  // namespace
}  // namespace vimo::test
