/*
 * Checks that each setter of FastingDataViewModel sends objectWillChange exactly once and that,
 * during that send, the getter still returns the old value. Each case pairs a setter with a check
 * for the value it sets and runs on a fresh model.
 */
#include "widgetdata/FastingDataViewModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vimo::FastingDataViewModel;

TEST(FastingDataViewModel, EveryFieldAnnouncesItsChangeBeforeTakingTheValue) {
    struct Case {
        const char* field;
        std::function<void(FastingDataViewModel&)> set;
        // Tells whether the model already holds the value that set() writes.
        std::function<bool(const FastingDataViewModel&)> hasNewValue;
    };
    const Case cases[] = {
        {"remainingHoursValue", [](auto& m) { m.setRemainingHoursValue("12"); },
         [](const auto& m) { return m.remainingHoursValue() == "12"; }},
        {"hoursUnit", [](auto& m) { m.setHoursUnit("h"); }, [](const auto& m) { return m.hoursUnit() == "h"; }},
        {"remainingMinutesValue", [](auto& m) { m.setRemainingMinutesValue("05"); },
         [](const auto& m) { return m.remainingMinutesValue() == "05"; }},
        {"minutesUnit", [](auto& m) { m.setMinutesUnit("m"); }, [](const auto& m) { return m.minutesUnit() == "m"; }},
        {"elapsedFormattedTime", [](auto& m) { m.setElapsedFormattedTime("3:55"); },
         [](const auto& m) { return m.elapsedFormattedTime() == "3:55"; }},
        {"progress", [](auto& m) { m.setProgress(0.25); }, [](const auto& m) { return m.progress() == 0.25; }},
        {"color", [](auto& m) { m.setColor(platform::Color(1, 0.5, 0)); },
         [](const auto& m) { return m.color() == platform::Color(1, 0.5, 0); }},
        {"timeSubtitle", [](auto& m) { m.setTimeSubtitle("Ends at 20:00"); },
         [](const auto& m) { return m.timeSubtitle() == "Ends at 20:00"; }},
        {"title", [](auto& m) { m.setTitle("Fasting"); }, [](const auto& m) { return m.title() == "Fasting"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        FastingDataViewModel model;
        int announcements = 0;
        bool newValueVisibleInAnnouncement = false;
        // The sink reads the model from inside the announcement, so it records what an observer
        // would see at that moment. The token is held for the whole case.
        auto token = model.objectWillChange().sink([&] {
            ++announcements;
            newValueVisibleInAnnouncement = c.hasNewValue(model);
        });
        // A fresh model must not already hold the test value, or the checks below would prove
        // nothing.
        ASSERT_FALSE(c.hasNewValue(model));
        c.set(model);
        EXPECT_EQ(announcements, 1);
        // False here means the value is stored only after the announcement has gone out.
        EXPECT_FALSE(newValueVisibleInAnnouncement);
        EXPECT_TRUE(c.hasNewValue(model));
    }
}

}  // namespace
