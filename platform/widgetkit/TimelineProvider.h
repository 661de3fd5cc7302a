#pragma once

#include "Timeline.h"
#include "TimelineEntry.h"
#include "WidgetFamily.h"
#include "platform/graphics/Geometry.h"
#include "platform/intentkit/INIntent.h"

#include <concepts>
#include <functional>
#include <memory>

namespace platform {

// What the widget host says about the widget it asks for.
struct TimelineProviderContext {
    WidgetFamily family = WidgetFamily::systemSmall;
    Size displaySize;
    // True while the widget is shown in the gallery rather than on the home screen.
    bool isPreview = false;
};

// Supplies the entries of a static widget. The operations with a completion
// call it exactly once; the host serves one request at a time and waits for
// the completion before it answers.
template <TimelineEntry Entry>
class TimelineProvider {
public:
    using EntryType = Entry;
    using SnapshotCompletion = std::function<void(Entry entry)>;
    using TimelineCompletion = std::function<void(Timeline<Entry> timeline)>;

    virtual ~TimelineProvider() = default;

    // Drawn while the real entry is not known yet: no user data.
    virtual Entry placeholder(const TimelineProviderContext& context) const = 0;
    // One entry for the gallery and for quick looks.
    virtual void getSnapshot(const TimelineProviderContext& context, const SnapshotCompletion& completion) const = 0;
    virtual void getTimeline(const TimelineProviderContext& context, const TimelineCompletion& completion) const = 0;
};

// Supplies the entries of a widget that the user configures through an
// intent; each request carries the widget's configuration.
template <TimelineEntry Entry, std::derived_from<INIntent> Intent>
class IntentTimelineProvider {
public:
    using EntryType = Entry;
    using IntentType = Intent;
    using SnapshotCompletion = std::function<void(Entry entry)>;
    using TimelineCompletion = std::function<void(Timeline<Entry> timeline)>;

    virtual ~IntentTimelineProvider() = default;

    virtual Entry placeholder(const TimelineProviderContext& context) const = 0;
    virtual void getSnapshot(const std::shared_ptr<Intent>& configuration, const TimelineProviderContext& context,
                             const SnapshotCompletion& completion) const = 0;
    virtual void getTimeline(const std::shared_ptr<Intent>& configuration, const TimelineProviderContext& context,
                             const TimelineCompletion& completion) const = 0;
};

}  // namespace platform
