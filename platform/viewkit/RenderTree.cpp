#include "RenderTree.h"

namespace platform::view {

namespace {

// Later children draw over earlier ones, so the topmost hit is searched last
// child first, and a link inside a link wins over the outer one.
const RenderNode* topmostLinkAt(const RenderNode& node, Point point) {
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
        if (const RenderNode* hit = topmostLinkAt(*it, point))
            return hit;
    if (node.kind == RenderNodeKind::link && node.url && node.frame.contains(point))
        return &node;
    return nullptr;
}

void collectLinks(const RenderNode& node, std::vector<const RenderNode*>& links) {
    if (node.kind == RenderNodeKind::link)
        links.push_back(&node);
    for (const auto& child : node.children)
        collectLinks(child, links);
}

}  // namespace

std::optional<Url> urlForTap(const RenderTree& tree, Point point, LinkTaps links) {
    if (links == LinkTaps::ignored)
        return tree.widgetURL;
    if (const RenderNode* link = topmostLinkAt(tree.root, point))
        return link->url;
    return tree.widgetURL;
}

std::vector<const RenderNode*> linkNodes(const RenderTree& tree) {
    std::vector<const RenderNode*> links;
    collectLinks(tree.root, links);
    return links;
}

}  // namespace platform::view
