#include "LayoutNode.h"

#include <algorithm>
#include <cmath>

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

    // A column offers each child its own width, so offered none it is as
    // wide as its widest child offered none.
    std::optional<double> widthOfferedNone() override {
        if (isHorizontal())
            return std::nullopt;
        double width = 0;
        for (const auto& child : children_) {
            std::optional<double> childWidth = child->widthOfferedNone();
            if (!childWidth)
                return std::nullopt;
            width = std::max(width, *childWidth);
        }
        return width;
    }

protected:
    // The size and the placement come from one distribution: the children's
    // sizes for this proposal are kept, and placing the stack in a frame of
    // the size it chose places them as they were measured.
    Size computeSize(ProposedSize proposal) override {
        auto sizes = distribute(proposal);
        double along = totalSpacing();
        for (const auto& s : sizes)
            along += alongOf(s);
        double cross = 0;
        if (alignsBaselines()) {
            auto offsets = crossOffsets(sizes, std::nullopt);
            for (std::size_t i = 0; i < sizes.size(); ++i)
                cross = std::max(cross, offsets[i] + crossOf(sizes[i]));
        } else {
            for (const auto& s : sizes)
                cross = std::max(cross, crossOf(s));
        }
        Size size = make(along, cross);
        arrangements_.emplace_back(size, std::move(sizes));
        return size;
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

    // The children's sizes for `proposal`. Spacers yield to content: their
    // minimum lengths are set aside, the rest goes to the other children,
    // least flexible first (flexibility: largest minus smallest size it
    // takes), each offered the space left divided by the children left; the
    // spacers then share what the content leaves. In a row of 100 with the
    // default spacing of 8, `HStack { Text("long words"); Spacer() }` offers
    // the text 100 - 8 - 8 = 84, so a text of ideal width 60 keeps one line
    // and the spacer takes the other 32.
    std::vector<Size> distribute(ProposedSize proposal) {
        std::vector<Size> sizes(children_.size());
        std::optional<double> along = alongOf(proposal);
        std::optional<double> cross = crossOf(proposal);
        if (!along || !std::isfinite(*along)) {
            for (std::size_t i = 0; i < children_.size(); ++i)
                sizes[i] = children_[i]->sizeThatFits(propose(along, cross));
            return sizes;
        }
        double remaining = *along - totalSpacing();
        std::vector<std::size_t> content;
        std::vector<std::size_t> spacers;
        std::vector<double> flexibility(children_.size());
        std::vector<double> minimum(children_.size());
        for (std::size_t i = 0; i < children_.size(); ++i) {
            double smallest = smallestAlong(*children_[i], cross);
            minimum[i] = std::isfinite(smallest) ? smallest : 0;
            if (children_[i]->isSpacer()) {
                spacers.push_back(i);
                remaining -= minimum[i];
                continue;
            }
            double largest = alongOf(children_[i]->sizeThatFits(propose(infinity, cross)));
            double f = largest - smallest;
            flexibility[i] = std::isnan(f) ? 0 : f;
            content.push_back(i);
        }
        // Ties keep the children's order; unlike a stable sort, this one
        // takes no buffer of its own.
        std::sort(content.begin(), content.end(), [&](std::size_t a, std::size_t b) {
            return flexibility[a] != flexibility[b] ? flexibility[a] < flexibility[b] : a < b;
        });
        shareOut(content, remaining, cross, sizes);

        for (std::size_t i : spacers)
            remaining += minimum[i];
        // A spacer with a longer minimum is the less flexible one.
        std::sort(spacers.begin(), spacers.end(),
                  [&](std::size_t a, std::size_t b) { return minimum[a] != minimum[b] ? minimum[a] > minimum[b] : a < b; });
        shareOut(spacers, remaining, cross, sizes);
        return sizes;
    }

    // A child that knows its width offered none is not laid out for it.
    double smallestAlong(LayoutNode& child, std::optional<double> cross) {
        if (isHorizontal())
            if (std::optional<double> width = child.widthOfferedNone())
                return *width;
        return alongOf(child.sizeThatFits(propose(0.0, cross)));
    }

    // Offers the children at `order`, in turn, an equal share of `remaining`
    // and takes what each chooses out of it.
    void shareOut(const std::vector<std::size_t>& order, double& remaining, std::optional<double> cross,
                  std::vector<Size>& sizes) {
        std::size_t left = order.size();
        for (std::size_t i : order) {
            double share = std::max(0.0, remaining / double(left));
            sizes[i] = children_[i]->sizeThatFits(propose(share, cross));
            remaining -= alongOf(sizes[i]);
            --left;
        }
    }

    // Offsets across the axis: in a row aligned by baselines, the offsets
    // that line them up; otherwise each child aligned in `container`. A
    // child of unbounded length (a geometry reader offered infinity) is not
    // moved: infinity less infinity has no place.
    std::vector<double> crossOffsets(const std::vector<Size>& sizes, std::optional<double> container) {
        std::vector<double> offsets(sizes.size(), 0);
        if (alignsBaselines()) {
            bool first = vertical_ == VerticalAlignment::firstTextBaseline;
            std::vector<double> baselines(sizes.size());
            double lowest = 0;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                baselines[i] = first ? children_[i]->firstBaseline(sizes[i]) : children_[i]->lastBaseline(sizes[i]);
                if (std::isfinite(baselines[i]))
                    lowest = std::max(lowest, baselines[i]);
            }
            for (std::size_t i = 0; i < sizes.size(); ++i)
                if (std::isfinite(baselines[i]))
                    offsets[i] = lowest - baselines[i];
            return offsets;
        }
        if (!container)
            return offsets;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            double offset = isHorizontal() ? alignedOffset(vertical_, *container, crossOf(sizes[i]))
                                           : alignedOffset(horizontal_, *container, crossOf(sizes[i]));
            offsets[i] = std::isfinite(offset) ? offset : 0;
        }
        return offsets;
    }

    // The children's sizes as measured for the proposal that gave `size`, or
    // for `size` itself when the stack is placed in a frame it did not choose
    // (kept as well, for the same frame is asked about again).
    const std::vector<Size>& childSizes(Size size) {
        for (auto it = arrangements_.rbegin(); it != arrangements_.rend(); ++it)
            if (it->first == size)
                return it->second;
        return arrangements_.emplace_back(size, distribute(ProposedSize(size))).second;
    }

    std::vector<Rect> arrange(Size size) {
        const auto& sizes = childSizes(size);
        auto offsets = crossOffsets(sizes, crossOf(size));
        std::vector<Rect> rects;
        rects.reserve(sizes.size());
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
    std::vector<std::pair<Size, std::vector<Size>>> arrangements_;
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
