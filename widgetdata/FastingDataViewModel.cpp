#include "FastingDataViewModel.h"

namespace vimo {

// Kept out of line, in a file of its own, so that a program that never makes
// the view model does not link it.
FastingDataViewModel::FastingDataViewModel()
    : remainingHoursValue_(*this),
      hoursUnit_(*this),
      remainingMinutesValue_(*this),
      minutesUnit_(*this),
      elapsedFormattedTime_(*this),
      progress_(*this, 0.0),
      color_(*this),
      timeSubtitle_(*this),
      title_(*this) {}

void FastingDataViewModel::setRemainingHoursValue(std::string value) { remainingHoursValue_.set(std::move(value)); }
void FastingDataViewModel::setHoursUnit(std::string value) { hoursUnit_.set(std::move(value)); }
void FastingDataViewModel::setRemainingMinutesValue(std::string value) { remainingMinutesValue_.set(std::move(value)); }
void FastingDataViewModel::setMinutesUnit(std::string value) { minutesUnit_.set(std::move(value)); }
void FastingDataViewModel::setElapsedFormattedTime(std::string value) { elapsedFormattedTime_.set(std::move(value)); }
void FastingDataViewModel::setProgress(double value) { progress_.set(value); }
void FastingDataViewModel::setColor(platform::Color value) { color_.set(std::move(value)); }
void FastingDataViewModel::setTimeSubtitle(std::string value) { timeSubtitle_.set(std::move(value)); }
void FastingDataViewModel::setTitle(std::string value) { title_.set(std::move(value)); }

}  // namespace vimo
