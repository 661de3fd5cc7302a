/*
 * Builds widget descriptions by copying: each modifier returns a changed copy that shares the same
 * model, so the provider and content are never duplicated. The provider calls go through that
 * model. A snapshot or timeline whose completion did not run before the provider returned becomes
 * a std::logic_error naming the widget's kind.
 */
#include "WidgetConfiguration.h"

#include <algorithm>

namespace platform {

// Only the four home-screen families; accessory families have to be asked for through
// supportedFamilies.
std::vector<WidgetFamily> WidgetConfiguration::defaultSupportedFamilies() {
    return {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
            WidgetFamily::systemExtraLarge};
}

WidgetConfiguration::WidgetConfiguration(std::string kind, std::optional<std::string> intentClassName,
                                         std::shared_ptr<const Model> model)
    : kind_(std::move(kind)), intentClassName_(std::move(intentClassName)), model_(std::move(model)) {}

WidgetConfiguration WidgetConfiguration::configurationDisplayName(std::string displayName) const {
    auto copy = *this;
    copy.displayName_ = std::move(displayName);
    return copy;
}

WidgetConfiguration WidgetConfiguration::description(std::string description) const {
    auto copy = *this;
    copy.description_ = std::move(description);
    return copy;
}

WidgetConfiguration WidgetConfiguration::supportedFamilies(std::vector<WidgetFamily> families) const {
    auto copy = *this;
    copy.families_ = std::move(families);
    return copy;
}

// A linear search, so an empty list supports no family.
bool WidgetConfiguration::supportsFamily(WidgetFamily family) const {
    return std::find(families_.begin(), families_.end(), family) != families_.end();
}

WidgetConfiguration WidgetConfiguration::contentMarginsDisabled() const {
    auto copy = *this;
    copy.contentMarginsDisabled_ = true;
    return copy;
}

// The static model returns nullptr; an intent model makes a fresh Intent.
std::shared_ptr<INIntent> WidgetConfiguration::makeIntent() const { return model_->makeIntent(); }

WidgetEntry WidgetConfiguration::placeholder(const TimelineProviderContext& context) const {
    return model_->placeholder(context);
}

WidgetEntry WidgetConfiguration::snapshot(const std::shared_ptr<INIntent>& configuration,
                                          const TimelineProviderContext& context) const {
    auto entry = model_->snapshot(configuration, context);
    // Empty when the provider returned from getSnapshot without calling its completion.
    if (!entry) throw std::logic_error("the provider of \"" + kind_ + "\" did not complete its snapshot");
    return std::move(*entry);
}

WidgetTimeline WidgetConfiguration::timeline(const std::shared_ptr<INIntent>& configuration,
                                             const TimelineProviderContext& context) const {
    auto timeline = model_->timeline(configuration, context);
    if (!timeline) throw std::logic_error("the provider of \"" + kind_ + "\" did not complete its timeline");
    return std::move(*timeline);
}

}  // namespace platform
