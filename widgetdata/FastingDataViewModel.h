/*
 * Holds what a fasting display shows as nine published fields: hour and minute counts with their
 * unit words, elapsed time, progress, color, subtitle and title. Views read them through the const
 * getters, and all changes go through the setters, which are defined out of line together with the
 * constructor.
 */
#pragma once

#include "platform/graphics/Color.h"
#include "platform/widgetkit/ObservableObject.h"
#include "platform/widgetkit/Published.h"

#include <string>

namespace vimo {

// What a fasting display shows, for views that redraw when it changes. Every
// setter announces the change through objectWillChange() first.
class FastingDataViewModel : public platform::ObservableObject {
public:
    // Gives each field this object as its owner; progress starts at 0.0, and the other fields
    // start as Published makes them.
    FastingDataViewModel();

    const std::string& remainingHoursValue() const { return remainingHoursValue_.get(); }
    void setRemainingHoursValue(std::string value);
    const std::string& hoursUnit() const { return hoursUnit_.get(); }
    void setHoursUnit(std::string value);
    const std::string& remainingMinutesValue() const { return remainingMinutesValue_.get(); }
    void setRemainingMinutesValue(std::string value);
    const std::string& minutesUnit() const { return minutesUnit_.get(); }
    void setMinutesUnit(std::string value);
    const std::string& elapsedFormattedTime() const { return elapsedFormattedTime_.get(); }
    void setElapsedFormattedTime(std::string value);
    // The value is passed on as given, with no limit to 0…1.
    double progress() const { return progress_.get(); }
    void setProgress(double value);
    const platform::Color& color() const { return color_.get(); }
    void setColor(platform::Color value);
    const std::string& timeSubtitle() const { return timeSubtitle_.get(); }
    void setTimeSubtitle(std::string value);
    const std::string& title() const { return title_.get(); }
    void setTitle(std::string value);

private:
    // Built with *this in the constructor, which ties each field to this object's change
    // announcement.
    platform::Published<std::string> remainingHoursValue_;
    platform::Published<std::string> hoursUnit_;
    platform::Published<std::string> remainingMinutesValue_;
    platform::Published<std::string> minutesUnit_;
    platform::Published<std::string> elapsedFormattedTime_;
    platform::Published<double> progress_;
    platform::Published<platform::Color> color_;
    platform::Published<std::string> timeSubtitle_;
    platform::Published<std::string> title_;
};

}  // namespace vimo
