#pragma once

#include "platform/viewkit/Layout.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/viewkit/View.h"

#include <vector>

namespace vimo::test {

// Lays a view out with a stand-in font: every character is half the font
// size wide and a line is exactly the font size high, so positions can be
// worked out by hand. Lines break only at "\n".
platform::view::RenderTree layoutForTest(const platform::view::View& view, platform::Size size);

// The stand-in font of layoutForTest, for laying out through the widget host's
// own path (platform::layoutEntry).
platform::view::LayoutServices fixedAdvanceServices();

// The nodes of a kind in drawing order, depth first.
std::vector<const platform::view::RenderNode*> nodesOfKind(const platform::view::RenderNode& root,
                                                           platform::view::RenderNodeKind kind);

// The texts of a node's runs joined.
std::string joinedText(const platform::view::RenderNode& node);

}  // namespace vimo::test
