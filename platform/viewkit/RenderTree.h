#pragma once

#include "Font.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class JsonWriter;
}

namespace platform::view {

// The laid-out form of a view: what a widget host receives and draws. Every
// frame is absolute, in points, in the coordinate space of the whole widget
// (origin top-left, y downwards); paths use the same space. Colours keep both
// appearances, so one tree draws in light and in dark.

enum class RenderNodeKind {
    group,  // only places its children
    text,   // runs of styled text, wrapped within the frame's width
    image,  // a named image of the main bundle scaled to the frame
    shape,  // a filled and/or stroked path
    color,  // the frame filled with a colour
    link,   // a tap target: its children are the label, its frame the area
};

// One styled run of a text. A live timer run has a timerDate and reads as
// the time from that date to the moment it is drawn ("4:59", "1:02:03",
// counting down to a date ahead and up from one passed); its text is what it
// read at the tree's date, which is also what the layout measured.
struct RenderTextRun {
    std::string text{};
    std::optional<Date> timerDate{};
    Font font{};
    Color color{};
    friend bool operator==(const RenderTextRun&, const RenderTextRun&) = default;
};

struct RenderText {
    std::vector<RenderTextRun> runs{};
    TextAlignment alignment = TextAlignment::leading;
    // The most lines drawn; the last one ends in an ellipsis when the text
    // has more. None: as many as the text has.
    std::optional<int> lineLimit{};
    friend bool operator==(const RenderText&, const RenderText&) = default;
};

struct RenderImage {
    std::string name{};
    // Template images are drawn as their alpha filled with the tint; none
    // draws the image's own colours.
    std::optional<Color> tint{};
    friend bool operator==(const RenderImage&, const RenderImage&) = default;
};

struct RenderShape {
    Path path{};  // absolute coordinates
    std::optional<Color> fill{};  // non-zero winding rule, antialiased
    std::optional<Color> stroke{};
    StrokeStyle strokeStyle{};  // used when stroke is set
    friend bool operator==(const RenderShape&, const RenderShape&) = default;
};

// Only the member of the node's kind is meaningful; the others stay empty.
struct RenderNode {
    RenderNodeKind kind = RenderNodeKind::group;
    Rect frame{};
    // Applies to the node and its whole subtree, as a group.
    double opacity = 1;

    RenderText text{};
    RenderImage image{};
    RenderShape shape{};
    Color color{};  // kind color
    std::optional<Url> url{};  // kind link

    // Drawn in order, later over earlier.
    std::vector<RenderNode> children{};

    friend bool operator==(const RenderNode&, const RenderNode&) = default;
};

struct RenderTree {
    Size size{};  // the widget's display size
    Date date{};  // the moment the tree was laid out for
    RenderNode root{};
    // The deep link of a tap that hits no link.
    std::optional<Url> widgetURL{};
    // Fills the whole widget behind everything, margins included.
    std::optional<Color> containerBackground{};

    friend bool operator==(const RenderTree&, const RenderTree&) = default;
};

// Whether a tap follows the links inside a widget. A small widget is one
// target: a tap anywhere on it opens its widget URL.
enum class LinkTaps { followed, ignored };

// The deep link a tap at `point` opens: the link drawn topmost whose frame
// holds the point, else the widget URL; none when neither applies.
std::optional<Url> urlForTap(const RenderTree& tree, Point point, LinkTaps links = LinkTaps::followed);

// Every link node with its frame, in drawing order (for hosts that outline them).
std::vector<const RenderNode*> linkNodes(const RenderTree& tree);

// The JSON form of a tree, one object (the format is shown in RenderTreeJson.cpp),
// written as it goes or as a document.
void writeJson(JsonWriter& writer, const RenderTree& tree);

// Writes the trees of one answer's entries, one after another, into one text.
// Entries a minute apart differ in a few nodes: a subtree equal to the one at
// its place in the tree written before is copied from that one's text, which
// the writer still holds. The text is what writeJson writes for each tree.
class RenderTreeWriter {
public:
    explicit RenderTreeWriter(JsonWriter& writer);
    ~RenderTreeWriter();
    RenderTreeWriter(const RenderTreeWriter&) = delete;
    RenderTreeWriter& operator=(const RenderTreeWriter&) = delete;

    void write(RenderTree tree);

    // Where a node's text lies in the writer's text, and its children's.
    struct Written {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<Written> children{};
    };

private:
    JsonWriter& writer_;
    std::optional<RenderTree> previous_;
    Written written_;
};
nlohmann::json toJson(const RenderTree& tree);
// The tree of a JSON object made by toJson; none, with the reason in
// `error`, for anything else.
std::optional<RenderTree> renderTreeFromJson(const nlohmann::json& json, std::string& error);

}  // namespace platform::view
