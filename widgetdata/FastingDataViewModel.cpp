#include "FastingDataViewModel.h"

// Nothing calls the view model, yet Pellora carries it: every function is
// retained against the linker's --gc-sections.
#define CARRIED [[gnu::used, gnu::retain]]

namespace vimo {

// Kept out of line, in a file of its own, so that a program that never makes
// the view model does not link it.
CARRIED FastingDataViewModel::FastingDataViewModel()
    : remainingHoursValue_(*this),
      hoursUnit_(*this),
      remainingMinutesValue_(*this),
      minutesUnit_(*this),
      elapsedFormattedTime_(*this),
      progress_(*this, 0.0),
      color_(*this),
      timeSubtitle_(*this),
      title_(*this) {}

CARRIED void FastingDataViewModel::setRemainingHoursValue(std::string value) {
    remainingHoursValue_.set(std::move(value));
}
CARRIED void FastingDataViewModel::setHoursUnit(std::string value) { hoursUnit_.set(std::move(value)); }
CARRIED void FastingDataViewModel::setRemainingMinutesValue(std::string value) {
    remainingMinutesValue_.set(std::move(value));
}
CARRIED void FastingDataViewModel::setMinutesUnit(std::string value) { minutesUnit_.set(std::move(value)); }
CARRIED void FastingDataViewModel::setElapsedFormattedTime(std::string value) {
    elapsedFormattedTime_.set(std::move(value));
}
CARRIED void FastingDataViewModel::setProgress(double value) { progress_.set(value); }
CARRIED void FastingDataViewModel::setColor(platform::Color value) { color_.set(std::move(value)); }
CARRIED void FastingDataViewModel::setTimeSubtitle(std::string value) { timeSubtitle_.set(std::move(value)); }
CARRIED void FastingDataViewModel::setTitle(std::string value) { title_.set(std::move(value)); }

}  // namespace vimo
