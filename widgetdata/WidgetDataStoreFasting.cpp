#include "widgetdata/WidgetDataStore.h"

#include "store/VimoFasting.h"
#include "store/WidgetPersistentStore.h"

#include <algorithm>

namespace vimo {

namespace {

// The fast with the latest start; among fasts that start together, the one
// the query listed first.
std::optional<VimoFastingMapped> latestStarted(const std::vector<std::shared_ptr<VimoFasting>>& fastings)
{
    auto mapped = WidgetDataStore::mapFastings(fastings);
    WidgetDataStore::sortFastingsByStart(mapped);
    if (mapped.empty())
        return std::nullopt;
    return mapped.back();
}

// The same choice among the fasts that ended before today, reading only the
// latest of them: the first fast in start order that maps is the latest
// started (a fast without a start never maps), and among the fasts that start
// with it the query lists the earliest end first, then the earliest written.
// When the latest ones do not settle it, all are read.
std::optional<VimoFastingMapped> latestStartedBefore(WidgetPersistentStore& store, platform::Date date)
{
    constexpr int64_t kLatest = 16;
    auto latest = store.getLatestFastingsBeforeDate(date, kLatest);
    std::optional<VimoFastingMapped> chosen;
    std::optional<std::pair<platform::Date, int64_t>> chosenOrder;
    for (const auto& fasting : latest) {
        auto mapped = VimoFastingMapped::fromFasting(fasting);
        if (!mapped || (chosen && mapped->startDate != chosen->startDate))
            continue;
        std::pair<platform::Date, int64_t> order{mapped->endDate, fasting->objectID().row()};
        if (!chosen || order < *chosenOrder) {
            chosen = std::move(mapped);
            chosenOrder = order;
        }
    }
    bool settled = latest.size() < static_cast<size_t>(kLatest) ||
                   (chosen && latest.back()->startDate() != chosen->startDate);
    if (settled)
        return chosen;
    return latestStarted(store.getFastingsBeforeDate(date));
}

FastingData runningFast(const VimoFastingMapped& fast)
{
    return FastingData{.startDate = fast.startDate,
                       .startOffset = fast.startDateOffset,
                       .endDate = fast.endDate,
                       .endOffset = fast.endDateOffset,
                       .goal = fast.fastGoal};
}

// A fast that is over shows as ended while the host app tracks nothing after
// it, and otherwise as the feeding window that fills the rest of 24 hours.
FastingData afterFast(const VimoFastingMapped& fast)
{
    if (!fast.isFastEnded || fast.isFastTrackingEnded)
        return FastingData{.startDate = fast.startDate,
                           .startOffset = fast.startDateOffset,
                           .endDate = fast.endDate,
                           .endOffset = fast.endDateOffset,
                           .isEnded = true};

    // Unsigned arithmetic wraps where a damaged goal would overflow; any goal
    // the host app writes stays far inside the range.
    auto hours = static_cast<int64_t>(uint64_t{24} - static_cast<uint64_t>(fast.fastGoal));
    auto seconds = static_cast<int64_t>(static_cast<uint64_t>(hours) * uint64_t{3600});
    return FastingData{.startDate = fast.endDate,
                       .startOffset = fast.endDateOffset,
                       .endDate = fast.endDate.addingTimeInterval(static_cast<double>(seconds)),
                       .endOffset = fast.endDateOffset,
                       .isEnded = true,
                       .isFeeding = true,
                       .goal = hours};
}

}  // namespace

std::vector<VimoFastingMapped> WidgetDataStore::mapFastings(const std::vector<std::shared_ptr<VimoFasting>>& fastings)
{
    std::vector<VimoFastingMapped> mapped;
    mapped.reserve(fastings.size());
    for (const auto& fasting : fastings) {
        if (auto record = VimoFastingMapped::fromFasting(fasting))
            mapped.push_back(std::move(*record));
    }
    return mapped;
}

void WidgetDataStore::sortFastingsByStart(std::vector<VimoFastingMapped>& fastings)
{
    // Latest first, keeping the given order among equal starts, then turned
    // round: equal starts come out reversed, which decides which of them is
    // shown.
    std::stable_sort(fastings.begin(), fastings.end(),
                     [](const VimoFastingMapped& a, const VimoFastingMapped& b) { return a.startDate > b.startDate; });
    std::reverse(fastings.begin(), fastings.end());
}

std::optional<FastingData> WidgetDataStore::makeFastingData()
{
    auto store = persistentStore();
    if (!store)
        return std::nullopt;
    if (auto running = latestStarted(store->getNonCompleteFastings()))
        return runningFast(*running);
    auto now = platform::Date::now();
    if (auto today = latestStarted(store->getFastingsForDate(now)))
        return afterFast(*today);
    if (auto earlier = latestStartedBefore(*store, now))
        return afterFast(*earlier);
    return std::nullopt;
}

}  // namespace vimo
