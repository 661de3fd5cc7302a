#include "LayoutNode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::view {

namespace {

constexpr double kDefaultSpacing = 8;

// A vertical or horizontal stack, written along its axis ("along") and
// across it ("cross").
class StackLayout : public LayoutNode {
public:
    StackLayout(const StackNode& node, std::vector<LayoutNodePtr> children)
        : axis_(node.axis), horizontal_(node.horizontal), vertical_(node.vertical),
          spacing_(node.spacing.value_or(kDefaultSpacing)) {
        for (auto& child : children)
            if (!child->isEmpty())
                children_.push_back(std::move(child));
    }

    void place(Rect frame, RenderNode& parent) override {
        auto rects = arrange(frame.size);
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->place(rects[i].offsetBy(frame.minX(), frame.minY()), parent);
    }

    double firstBaseline(Size size) override {
        if (children_.empty())
            return size.height;
        auto rects = arrange(size);
        return rects.front().minY() + children_.front()->firstBaseline(rects.front().size);
    }

    double lastBaseline(Size size) override {
        if (children_.empty())
            return size.height;
        auto rects = arrange(size);
        return rects.back().minY() + children_.back()->lastBaseline(rects.back().size);
    }

protected:
    Size computeSize(ProposedSize proposal) override {
        auto sizes = distribute(proposal);
        double along = totalSpacing();
        for (const auto& s : sizes)
            along += alongOf(s);
        auto offsets = crossOffsets(sizes, std::nullopt);
        double cross = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            cross = std::max(cross, offsets[i] + crossOf(sizes[i]));
        return make(along, cross);
    }

private:
    bool isHorizontal() const { return axis_ == StackAxis::horizontal; }
    double alongOf(Size s) const { return isHorizontal() ? s.width : s.height; }
    double crossOf(Size s) const { return isHorizontal() ? s.height : s.width; }
    std::optional<double> alongOf(ProposedSize p) const { return isHorizontal() ? p.width : p.height; }
    std::optional<double> crossOf(ProposedSize p) const { return isHorizontal() ? p.height : p.width; }
    Size make(double along, double cross) const { return isHorizontal() ? Size{along, cross} : Size{cross, along}; }
    ProposedSize propose(std::optional<double> along, std::optional<double> cross) const {
        return isHorizontal() ? ProposedSize(along, cross) : ProposedSize(cross, along);
    }
    double totalSpacing() const { return children_.empty() ? 0 : spacing_ * double(children_.size() - 1); }
    bool alignsBaselines() const {
        return isHorizontal() &&
               (vertical_ == VerticalAlignment::firstTextBaseline || vertical_ == VerticalAlignment::lastTextBaseline);
    }

    // The children's sizes for `proposal`. The space along the axis goes to
    // the least flexible child first (flexibility: largest minus smallest
    // size it takes), each child offered an equal share of what is left.
    std::vector<Size> distribute(ProposedSize proposal) {
        std::vector<Size> sizes(children_.size());
        std::optional<double> along = alongOf(proposal);
        std::optional<double> cross = crossOf(proposal);
        if (!along || !std::isfinite(*along)) {
            for (std::size_t i = 0; i < children_.size(); ++i)
                sizes[i] = children_[i]->sizeThatFits(propose(along, cross));
            return sizes;
        }
        std::vector<double> flexibility(children_.size());
        for (std::size_t i = 0; i < children_.size(); ++i) {
            double smallest = alongOf(children_[i]->sizeThatFits(propose(0.0, cross)));
            double largest = alongOf(children_[i]->sizeThatFits(propose(infinity, cross)));
            double f = largest - smallest;
            flexibility[i] = std::isnan(f) ? 0 : f;
        }
        std::vector<std::size_t> order(children_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return flexibility[a] < flexibility[b]; });
        double remaining = *along - totalSpacing();
        std::size_t left = children_.size();
        for (std::size_t i : order) {
            double share = std::max(0.0, remaining / double(left));
            sizes[i] = children_[i]->sizeThatFits(propose(share, cross));
            remaining -= alongOf(sizes[i]);
            --left;
        }
        return sizes;
    }

    // Offsets across the axis; without a container extent, as in sizing,
    // the stack is as wide as its widest child.
    std::vector<double> crossOffsets(const std::vector<Size>& sizes, std::optional<double> container) {
        std::vector<double> offsets(sizes.size(), 0);
        if (alignsBaselines()) {
            bool first = vertical_ == VerticalAlignment::firstTextBaseline;
            std::vector<double> baselines(sizes.size());
            double lowest = 0;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                baselines[i] = first ? children_[i]->firstBaseline(sizes[i]) : children_[i]->lastBaseline(sizes[i]);
                lowest = std::max(lowest, baselines[i]);
            }
            for (std::size_t i = 0; i < sizes.size(); ++i)
                offsets[i] = lowest - baselines[i];
            return offsets;
        }
        double extent = 0;
        for (const auto& s : sizes)
            extent = std::max(extent, crossOf(s));
        extent = container.value_or(extent);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            offsets[i] = isHorizontal() ? alignedOffset(vertical_, extent, crossOf(sizes[i]))
                                        : alignedOffset(horizontal_, extent, crossOf(sizes[i]));
        return offsets;
    }

    std::vector<Rect> arrange(Size size) {
        auto sizes = distribute(ProposedSize(size));
        auto offsets = crossOffsets(sizes, crossOf(size));
        std::vector<Rect> rects;
        double position = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            Point origin = isHorizontal() ? Point{position, offsets[i]} : Point{offsets[i], position};
            rects.push_back({origin, sizes[i]});
            position += alongOf(sizes[i]) + spacing_;
        }
        return rects;
    }

    StackAxis axis_;
    HorizontalAlignment horizontal_;
    VerticalAlignment vertical_;
    double spacing_;
    std::vector<LayoutNodePtr> children_;
};

class ZStackLayout : public LayoutNode {
public:
    ZStackLayout(Alignment alignment, std::vector<LayoutNodePtr> children) : alignment_(alignment) {
        for (auto& child : children)
            if (!child->isEmpty())
                children_.push_back(std::move(child));
    }

    void place(Rect frame, RenderNode& parent) override {
        for (auto& child : children_) {
            Size size = child->sizeThatFits(frame.size);
            Point at = alignedOrigin(alignment_, frame.size, size);
            child->place({{frame.minX() + at.x, frame.minY() + at.y}, size}, parent);
        }
    }

    double firstBaseline(Size size) override {
        if (children_.empty())
            return size.height;
        Size child = children_.front()->sizeThatFits(size);
        return alignedOrigin(alignment_, size, child).y + children_.front()->firstBaseline(child);
    }

protected:
    Size computeSize(ProposedSize proposal) override {
        Size size;
        for (auto& child : children_) {
            Size s = child->sizeThatFits(proposal);
            size = {std::max(size.width, s.width), std::max(size.height, s.height)};
        }
        return size;
    }

private:
    Alignment alignment_;
    std::vector<LayoutNodePtr> children_;
};

}  // namespace

LayoutNodePtr makeStackLayout(const StackNode& node, std::vector<LayoutNodePtr> children) {
    return std::make_unique<StackLayout>(node, std::move(children));
}

LayoutNodePtr makeZStackLayout(const ZStackNode& node, std::vector<LayoutNodePtr> children) {
    return std::make_unique<ZStackLayout>(node.alignment, std::move(children));
}

}  // namespace platform::view
