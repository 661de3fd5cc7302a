/*
 * Query helpers for render trees used by the layout tests, together with gtest printers for Rect
 * and Size. findNodes walks a tree depth first, parent before children, and collects matching
 * nodes in drawing order. The other helpers filter its result: findText returns the first text
 * node whose runs join to a string, and framesOfKind returns frames of one kind. expectFrames
 * compares lists of frames within a tolerance and prints both lists on failure.
 */
#pragma once

#include "platform/viewkit/RenderTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Declared in namespace platform so gtest finds it by argument-dependent lookup when it prints a
// Rect in a failure.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << " x " << r.size.height << "}";
}

inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

}  // namespace platform

namespace vimo::test {

// The nodes of a tree that match, in drawing order.
inline std::vector<const platform::view::RenderNode*> findNodes(
    const platform::view::RenderNode& root, const std::function<bool(const platform::view::RenderNode&)>& match) {
    std::vector<const platform::view::RenderNode*> found;
    // A std::function lets the lambda call itself. A node is visited before its children, which
    // gives drawing order.
    std::function<void(const platform::view::RenderNode&)> walk = [&](const platform::view::RenderNode& node) {
        if (match(node))
            found.push_back(&node);
        for (const auto& child : node.children)
            walk(child);
    };
    walk(root);
    return found;
}

// A text node's string is its runs put together, whatever their fonts.
inline std::string joinedText(const platform::view::RenderNode& node) {
    std::string text;
    for (const auto& run : node.text.runs)
        text += run.text;
    return text;
}

// The text node reading `text`; null when there is none.
inline const platform::view::RenderNode* findText(const platform::view::RenderTree& tree, const std::string& text) {
    auto found = findNodes(tree.root, [&](const auto& n) {
        return n.kind == platform::view::RenderNodeKind::text && joinedText(n) == text;
    });
    // The first match in drawing order when the same text appears more than once.
    return found.empty() ? nullptr : found.front();
}

inline std::vector<platform::Rect> framesOfKind(const platform::view::RenderTree& tree,
                                                platform::view::RenderNodeKind kind) {
    std::vector<platform::Rect> frames;
    // The root is left out, even when it is of the kind asked for, so results list only the nodes
    // laid out inside it.
    for (const auto* node : findNodes(tree.root, [&](const auto& n) { return n.kind == kind; }))
        if (node != &tree.root)
            frames.push_back(node->frame);
    return frames;
}

// Frames compared to a billionth of a point, for sums of shares.
inline void expectFrames(const std::vector<platform::Rect>& actual, const std::vector<platform::Rect>& expected) {
    auto near = [](const platform::Rect& a, const platform::Rect& b) {
        // An absolute tolerance of 1e-9 on each edge and length.
        return std::abs(a.minX() - b.minX()) < 1e-9 && std::abs(a.minY() - b.minY()) < 1e-9 &&
               std::abs(a.width() - b.width()) < 1e-9 && std::abs(a.height() - b.height()) < 1e-9;
    };
    // Lists of different lengths fail at once, without any frame being compared.
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = near(actual[i], expected[i]);
    EXPECT_TRUE(same) << "actual " << testing::PrintToString(actual) << "\nexpected " << testing::PrintToString(expected);
}

}  // namespace vimo::test

