#pragma once

#include "TimelineProvider.h"
#include "WidgetEntry.h"
#include "WidgetFamily.h"
#include "platform/intentkit/INIntent.h"
#include "platform/viewkit/View.h"

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// A widget as the widget host knows it: its kind, what the gallery shows of
// it, the families it can be placed in, and its provider with the view of an
// entry behind one interface for every entry type. Made by StaticConfiguration
// or IntentConfiguration; the modifiers return a changed copy:
//
//   StaticConfiguration("WaterWidget", WaterProvider(), [](const WaterEntry& entry) {
//       return WaterWidgetEntryView(entry);
//   })
//       .configurationDisplayName("Water")
//       .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
class WidgetConfiguration {
public:
    // Without supportedFamilies, a widget can be placed in every home-screen family.
    static std::vector<WidgetFamily> defaultSupportedFamilies();

    const std::string& kind() const { return kind_; }
    // The class of the configuration intent; none for a static widget.
    const std::optional<std::string>& intentClassName() const { return intentClassName_; }

    const std::string& configurationDisplayName() const { return displayName_; }
    WidgetConfiguration configurationDisplayName(std::string displayName) const;
    const std::string& description() const { return description_; }
    WidgetConfiguration description(std::string description) const;
    const std::vector<WidgetFamily>& supportedFamilies() const { return families_; }
    WidgetConfiguration supportedFamilies(std::vector<WidgetFamily> families) const;
    bool supportsFamily(WidgetFamily family) const;
    // Without margins the widget's content reaches its edges; with them the
    // host insets the content on systems that have content margins.
    bool isContentMarginsDisabled() const { return contentMarginsDisabled_; }
    WidgetConfiguration contentMarginsDisabled() const;

    // A new configuration intent with no parameter set; nullptr for a static widget.
    std::shared_ptr<INIntent> makeIntent() const;

    // The provider's answers. A static widget ignores `configuration`; an
    // intent widget takes a fresh intent for nullptr and throws
    // std::invalid_argument for an intent of another class. A provider that
    // never calls its completion is a std::logic_error; only its first call counts.
    WidgetEntry placeholder(const TimelineProviderContext& context) const;
    WidgetEntry snapshot(const std::shared_ptr<INIntent>& configuration, const TimelineProviderContext& context) const;
    WidgetTimeline timeline(const std::shared_ptr<INIntent>& configuration, const TimelineProviderContext& context) const;

protected:
    // The provider and the content view behind the erased interface.
    class Model {
    public:
        virtual ~Model() = default;
        virtual std::shared_ptr<INIntent> makeIntent() const = 0;
        virtual WidgetEntry placeholder(const TimelineProviderContext& context) const = 0;
        virtual std::optional<WidgetEntry> snapshot(const std::shared_ptr<INIntent>& configuration,
                                                    const TimelineProviderContext& context) const = 0;
        virtual std::optional<WidgetTimeline> timeline(const std::shared_ptr<INIntent>& configuration,
                                                       const TimelineProviderContext& context) const = 0;
    };

    template <TimelineEntry Entry, class Content>
    static WidgetEntry eraseEntry(const std::shared_ptr<const Content>& content, const Entry& entry) {
        return WidgetEntry{entry.date, [content, entry] { return view::View((*content)(entry)); }};
    }
    template <TimelineEntry Entry, class Content>
    static WidgetTimeline eraseTimeline(const std::shared_ptr<const Content>& content, const Timeline<Entry>& timeline) {
        WidgetTimeline erased{{}, timeline.policy};
        erased.entries.reserve(timeline.entries.size());
        for (const auto& entry : timeline.entries) erased.entries.push_back(eraseEntry(content, entry));
        return erased;
    }

    WidgetConfiguration(std::string kind, std::optional<std::string> intentClassName, std::shared_ptr<const Model> model);

private:
    std::string kind_;
    std::optional<std::string> intentClassName_;
    std::string displayName_;
    std::string description_;
    std::vector<WidgetFamily> families_ = defaultSupportedFamilies();
    bool contentMarginsDisabled_ = false;
    std::shared_ptr<const Model> model_;
};

// The content of a widget: makes the view of one entry.
template <class Content, class Entry>
concept WidgetContent = std::copy_constructible<Content> && requires(const Content& content, const Entry& entry) {
    { content(entry) } -> std::convertible_to<view::View>;
};

// A widget that the user cannot configure.
class StaticConfiguration : public WidgetConfiguration {
public:
    template <class Provider, class Content>
        requires std::derived_from<Provider, TimelineProvider<typename Provider::EntryType>> &&
                 WidgetContent<Content, typename Provider::EntryType>
    StaticConfiguration(std::string kind, Provider provider, Content content)
        : WidgetConfiguration(std::move(kind), std::nullopt,
                              std::make_shared<StaticModel<Provider, Content>>(std::move(provider), std::move(content))) {}

private:
    template <class Provider, class Content>
    class StaticModel : public Model {
    public:
        using Entry = typename Provider::EntryType;
        StaticModel(Provider provider, Content content)
            : provider_(std::move(provider)), content_(std::make_shared<const Content>(std::move(content))) {}

        std::shared_ptr<INIntent> makeIntent() const override { return nullptr; }
        WidgetEntry placeholder(const TimelineProviderContext& context) const override {
            return eraseEntry(content_, provider_.placeholder(context));
        }
        std::optional<WidgetEntry> snapshot(const std::shared_ptr<INIntent>&,
                                            const TimelineProviderContext& context) const override {
            std::optional<WidgetEntry> result;
            provider_.getSnapshot(context, [&](Entry entry) {
                if (!result) result = eraseEntry(content_, entry);
            });
            return result;
        }
        std::optional<WidgetTimeline> timeline(const std::shared_ptr<INIntent>&,
                                               const TimelineProviderContext& context) const override {
            std::optional<WidgetTimeline> result;
            provider_.getTimeline(context, [&](Timeline<Entry> timeline) {
                if (!result) result = eraseTimeline(content_, timeline);
            });
            return result;
        }

    private:
        Provider provider_;
        std::shared_ptr<const Content> content_;
    };
};

// A widget configured by the user through the provider's intent, whose
// options the intents extension answers.
class IntentConfiguration : public WidgetConfiguration {
public:
    template <class Provider, class Content>
        requires std::derived_from<Provider,
                                   IntentTimelineProvider<typename Provider::EntryType, typename Provider::IntentType>> &&
                 WidgetContent<Content, typename Provider::EntryType>
    IntentConfiguration(std::string kind, Provider provider, Content content)
        : WidgetConfiguration(std::move(kind), std::string(Provider::IntentType::kClassName),
                              std::make_shared<IntentModel<Provider, Content>>(std::move(provider), std::move(content))) {}

private:
    template <class Provider, class Content>
    class IntentModel : public Model {
    public:
        using Entry = typename Provider::EntryType;
        using Intent = typename Provider::IntentType;
        IntentModel(Provider provider, Content content)
            : provider_(std::move(provider)), content_(std::make_shared<const Content>(std::move(content))) {}

        std::shared_ptr<INIntent> makeIntent() const override { return Intent::init(); }
        WidgetEntry placeholder(const TimelineProviderContext& context) const override {
            return eraseEntry(content_, provider_.placeholder(context));
        }
        std::optional<WidgetEntry> snapshot(const std::shared_ptr<INIntent>& configuration,
                                            const TimelineProviderContext& context) const override {
            std::optional<WidgetEntry> result;
            provider_.getSnapshot(typed(configuration), context, [&](Entry entry) {
                if (!result) result = eraseEntry(content_, entry);
            });
            return result;
        }
        std::optional<WidgetTimeline> timeline(const std::shared_ptr<INIntent>& configuration,
                                               const TimelineProviderContext& context) const override {
            std::optional<WidgetTimeline> result;
            provider_.getTimeline(typed(configuration), context, [&](Timeline<Entry> timeline) {
                if (!result) result = eraseTimeline(content_, timeline);
            });
            return result;
        }

    private:
        static std::shared_ptr<Intent> typed(const std::shared_ptr<INIntent>& configuration) {
            if (!configuration) return Intent::init();
            auto intent = std::dynamic_pointer_cast<Intent>(configuration);
            if (!intent)
                throw std::invalid_argument("a " + configuration->className() + " does not configure a widget of " +
                                            Intent::kClassName);
            return intent;
        }

        Provider provider_;
        std::shared_ptr<const Content> content_;
    };
};

}  // namespace platform
