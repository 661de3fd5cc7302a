#pragma once

#include "tests/widgets/ViewTestSupport.h"

#include "platform/viewkit/View.h"
#include "platform/widgetkit/WidgetConfiguration.h"
#include "platform/widgetkit/WidgetEntryLayout.h"

#include <functional>
#include <vector>

namespace vimo::test {

// The display sizes of the home-screen families on a large phone.
inline constexpr platform::Size kSmallWidget{170, 170};
inline constexpr platform::Size kMediumWidget{364, 170};

inline platform::Size widgetSize(platform::WidgetFamily family) {
    return family == platform::WidgetFamily::systemMedium ? kMediumWidget : kSmallWidget;
}

// An entry of `widget` drawn by the widget host, in `family` at its size,
// with the stand-in font.
template <class Entry, class EntryView>
platform::view::RenderTree layoutWidgetEntry(const platform::WidgetConfiguration& widget, const Entry& entry,
                                             platform::WidgetFamily family) {
    platform::WidgetEntry erased{entry.date, [entry] { return platform::view::View(EntryView(entry)); }};
    return platform::layoutEntry(widget, erased, family, widgetSize(family), fixedAdvanceServices());
}

// The texts of a face in drawing order, without the caption inside its
// progress line (a link that draws a bar).
inline void collectFaceTexts(const platform::view::RenderNode& node,
                             std::vector<const platform::view::RenderNode*>& out) {
    using platform::view::RenderNodeKind;
    if (node.kind == RenderNodeKind::link && !nodesOfKind(node, RenderNodeKind::shape).empty()) return;
    if (node.kind == RenderNodeKind::text) out.push_back(&node);
    for (const platform::view::RenderNode& child : node.children) collectFaceTexts(child, out);
}

inline std::vector<const platform::view::RenderNode*> faceTexts(const platform::view::RenderTree& tree) {
    std::vector<const platform::view::RenderNode*> texts;
    collectFaceTexts(tree.root, texts);
    return texts;
}

}  // namespace vimo::test
