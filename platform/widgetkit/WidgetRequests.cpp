/*
 * Serves a widget extension's requests. "describe" lists the bundle's widgets as JSON.
 * "placeholder", "snapshot" and "timeline" each parse the request against a freshly built bundle
 * into a WidgetRequest, ask the widget's provider for entries, lay out each entry and stream it
 * through a JsonWriter. Parsing checks kind, family, family support, display size, isPreview and
 * configuration in that order, so the first failing check decides which RequestError is thrown.
 * All render trees of one response go through a single RenderTreeWriter bound to the same
 * JsonWriter.
 */
#include "WidgetRequests.h"

#include "ConfigurationIntent.h"
#include "WidgetEntryLayout.h"

#include <cmath>

namespace platform {
namespace {

using nlohmann::ordered_json;

// A parsed request: the widget found by kind, the context handed to its provider, and the
// configuration intent built from the request's configuration member.
struct WidgetRequest {
    const WidgetConfiguration* widget = nullptr;
    TimelineProviderContext context;
    std::shared_ptr<INIntent> configuration;
};

// Null only when the body lacks the member, so callers can tell an absent member from one present
// as null.
const nlohmann::json* optionalMember(const Request& request, const char* name) {
    auto it = request.body().find(name);
    return it == request.body().end() ? nullptr : &*it;
}

// Rejects a missing, non-numeric, infinite, NaN, zero or negative value; for example {"width":
// 170} fails on "height" with invalidField.
double dimension(const nlohmann::json& size, const char* name) {
    auto it = size.find(name);
    if (it == size.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0)
        throw RequestError(RequestErrorCode::invalidField,
                           std::string("\"displaySize\" needs a positive number \"") + name + "\"");
    return it->get<double>();
}

// An explicit object wins. An absent or null member falls back to the family default, e.g.
// systemMedium gives 364 × 170, and a family without a default is a missingField error.
Size displaySize(const Request& request, WidgetFamily family) {
    if (const auto* size = optionalMember(request, "displaySize"); size && !size->is_null()) {
        if (!size->is_object())
            throw RequestError(RequestErrorCode::invalidField, "the \"displaySize\" member must be an object");
        return {dimension(*size, "width"), dimension(*size, "height")};
    }
    if (auto size = defaultDisplaySize(family)) return *size;
    throw RequestError(RequestErrorCode::missingField,
                       "the family " + debugDescription(family) + " has no default size: give \"displaySize\"");
}

WidgetRequest parse(const Request& request, const WidgetBundle& bundle) {
    WidgetRequest parsed;
    const auto& kind = request.stringField("kind");
    parsed.widget = bundle.widget(kind);
    if (!parsed.widget) throw RequestError(RequestErrorCode::unknownKind, "no widget of kind \"" + kind + "\"");

    const auto& familyName = request.stringField("family");
    auto family = widgetFamilyNamed(familyName);
    if (!family) throw RequestError(RequestErrorCode::invalidField, "no widget family \"" + familyName + "\"");
    if (!parsed.widget->supportsFamily(*family))
        throw RequestError(RequestErrorCode::unsupportedFamily,
                           "the widget \"" + kind + "\" does not support " + familyName);
    parsed.context.family = *family;
    parsed.context.displaySize = displaySize(request, *family);

    // An absent member leaves the context's isPreview as it was; a present non-boolean, null
    // included, is rejected.
    if (const auto* preview = optionalMember(request, "isPreview")) {
        if (!preview->is_boolean())
            throw RequestError(RequestErrorCode::invalidField, "the \"isPreview\" member must be true or false");
        parsed.context.isPreview = preview->get<bool>();
    }
    const auto* configuration = optionalMember(request, "configuration");
    // An absent member is passed as a null JSON value, the same as an explicit null.
    parsed.configuration = configurationIntent(*parsed.widget, configuration ? *configuration : nlohmann::json());
    return parsed;
}

void writeEntry(JsonWriter& w, view::RenderTreeWriter& trees, const WidgetRequest& request, const WidgetEntry& entry,
                const view::LayoutServices& services) {
    // The entry is laid out at the parsed family and size, and the tree is moved into the writer,
    // so it is gone after this call.
    auto tree = layoutEntry(*request.widget, entry, request.context.family, request.context.displaySize, services);
    w.beginObject();
    w.key("date");
    w.string(entry.date.iso8601());
    w.key("view");
    trees.write(std::move(tree));
    w.endObject();
}

// {"entry": ENTRY}
void writeSingleEntry(JsonWriter& w, const WidgetRequest& request, const WidgetEntry& entry,
                      const view::LayoutServices& services) {
    w.beginObject();
    w.key("entry");
    view::RenderTreeWriter trees(w);
    writeEntry(w, trees, request, entry, services);
    w.endObject();
}

// Only "after" carries a date; a kind outside the three cases falls through to JSON null.
ordered_json policyJson(const TimelineReloadPolicy& policy) {
    switch (policy.kind()) {
    case TimelineReloadPolicy::Kind::atEnd: return {{"kind", "atEnd"}};
    case TimelineReloadPolicy::Kind::after: return {{"kind", "after"}, {"date", policy.date()->iso8601()}};
    case TimelineReloadPolicy::Kind::never: return {{"kind", "never"}};
    }
    return nullptr;
}

// Families are listed by their debug names, and "intent" is null for a widget without an intent
// class.
ordered_json describe(const WidgetBundle& bundle) {
    ordered_json widgets = ordered_json::array();
    for (const auto& widget : bundle.widgets()) {
        ordered_json families = ordered_json::array();
        for (auto family : widget.supportedFamilies()) families.push_back(debugDescription(family));
        widgets.push_back({{"kind", widget.kind()},
                           {"displayName", widget.configurationDisplayName()},
                           {"description", widget.description()},
                           {"supportedFamilies", std::move(families)},
                           {"intent", widget.intentClassName() ? ordered_json(*widget.intentClassName()) : nullptr}});
    }
    return {{"widgets", std::move(widgets)}};
}

}  // namespace

// Only the three system families have defaults; any other family yields none, which displaySize
// turns into a missingField error.
std::optional<Size> defaultDisplaySize(WidgetFamily family) {
    switch (family) {
    case WidgetFamily::systemSmall: return Size{170, 170};
    case WidgetFamily::systemMedium: return Size{364, 170};
    case WidgetFamily::systemLarge: return Size{364, 382};
    default: return std::nullopt;
    }
}

void registerWidgetRequests(RequestDispatcher& dispatcher, WidgetBundleBody body,
                            std::function<view::LayoutServices()> layoutServices) {
    // body is called on every request, so each answer works on a bundle built for it. "describe"
    // returns a JSON value, while the other three write straight into the response.
    dispatcher.registerMethod("describe", [body](const Request&) { return describe(body()); });
    dispatcher.registerWriter("placeholder", [body, layoutServices](const Request& request, JsonWriter& w) {
        auto bundle = body();
        auto parsed = parse(request, bundle);
        writeSingleEntry(w, parsed, parsed.widget->placeholder(parsed.context), layoutServices());
    });
    dispatcher.registerWriter("snapshot", [body, layoutServices](const Request& request, JsonWriter& w) {
        auto bundle = body();
        auto parsed = parse(request, bundle);
        auto entry = parsed.widget->snapshot(parsed.configuration, parsed.context);
        writeSingleEntry(w, parsed, entry, layoutServices());
    });
    dispatcher.registerWriter("timeline", [body, layoutServices](const Request& request, JsonWriter& w) {
        auto bundle = body();
        auto parsed = parse(request, bundle);
        auto timeline = parsed.widget->timeline(parsed.configuration, parsed.context);
        // The layout services are fetched once and shared by every entry of this timeline.
        auto services = layoutServices();
        w.beginObject();
        w.key("entries");
        w.beginArray();
        view::RenderTreeWriter trees(w);
        for (std::size_t i = 0; i < timeline.entries.size(); ++i) {
            std::size_t start = w.size();
            writeEntry(w, trees, parsed, timeline.entries[i], services);
            // Entries differ little from the first: room for the rest at once.
            if (i == 0) w.reserve((w.size() - start + 64) * (timeline.entries.size() - 1));
        }
        w.endArray();
        w.key("policy");
        w.value(policyJson(timeline.policy));
        w.endObject();
    });
}

}  // namespace platform
