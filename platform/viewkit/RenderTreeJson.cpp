// The JSON form of a render tree, as the widget program sends it:
//
//   {"size": {"width": 170, "height": 170}, "date": 725846400,
//    "widgetURL": "vimo://widget/water", "containerBackground": COLOR,
//    "root": NODE}
//
//   NODE  {"kind": "group" | "text" | "image" | "shape" | "color" | "link",
//          "frame": {"x": 0, "y": 0, "width": 170, "height": 170},
//          "opacity": 0.5, "children": [NODE, ...],
//          and by kind:
//          "text": {"runs": [{"text": "4:59", "timer": 725846700,
//                             "font": {"name": "SFProDisplay-Bold", "size": 16},
//                             "color": COLOR}],
//                   "alignment": "leading" | "center" | "trailing", "lineLimit": 1}
//          "image": {"name": "ios14_widget_play", "tint": COLOR}
//          "shape": {"path": [["move", x, y], ["line", x, y],
//                             ["arc", cx, cy, radius, startRadians, endRadians], ["close"]],
//                    "fill": COLOR, "stroke": COLOR,
//                    "strokeStyle": {"lineWidth": 3, "lineCap": "butt" | "round" | "square",
//                                    "lineJoin": "miter" | "round" | "bevel", "miterLimit": 10}}
//          "color": COLOR
//          "url": "vimo://widget/fasting/open"}
//   COLOR {"light": [r, g, b, a], "dark": [r, g, b, a]}   components 0…1
//
// Members at their defaults (opacity 1, no children, no timer, no line limit,
// no tint, no fill or stroke, a dark value equal to the light one, no widget
// URL or container background) are left out. Dates are seconds since
// 2001-01-01 UTC.

#include "RenderTree.h"

#include "platform/foundation/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::view {

using nlohmann::json;

namespace {

// Carries the message that renderTreeFromJson hands back in `error`; it is thrown from any of the
// reading helpers below.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* kindName(RenderNodeKind kind) {
    switch (kind) {
    case RenderNodeKind::group: return "group";
    case RenderNodeKind::text: return "text";
    case RenderNodeKind::image: return "image";
    case RenderNodeKind::shape: return "shape";
    case RenderNodeKind::color: return "color";
    case RenderNodeKind::link: return "link";
    }
    // Reached only for a value outside the enumerators. The other name functions fall back to
    // their first name the same way.
    return "group";
}

const char* alignmentName(TextAlignment a) {
    switch (a) {
    case TextAlignment::leading: return "leading";
    case TextAlignment::center: return "center";
    case TextAlignment::trailing: return "trailing";
    }
    return "leading";
}

const char* capName(LineCap c) {
    switch (c) {
    case LineCap::butt: return "butt";
    case LineCap::round: return "round";
    case LineCap::square: return "square";
    }
    return "butt";
}

const char* joinName(LineJoin j) {
    switch (j) {
    case LineJoin::miter: return "miter";
    case LineJoin::round: return "round";
    case LineJoin::bevel: return "bevel";
    }
    return "miter";
}

// A zero is written without its sign, so that equal trees write equal text:
// a timeline copies the text of each node equal to one written before.
void writeNumber(JsonWriter& w, double value) { w.number(value + 0.0); }

// Members are written in the order of their names, as a JSON object of the
// library sorts them, so the text is the same whichever of the two wrote it.

void writeComponents(JsonWriter& w, const Color& c) {
    // Components go in the order red, green, blue, alpha, which componentsFrom reads back by
    // position.
    w.beginArray();
    writeNumber(w, c.red());
    writeNumber(w, c.green());
    writeNumber(w, c.blue());
    writeNumber(w, c.alpha());
    w.endArray();
}

void writeColor(JsonWriter& w, const Color& light, const Color& dark) {
    w.beginObject();
    // A colour with one appearance writes only "light". When both differ, "dark" comes first
    // because members are in name order.
    if (dark != light) {
        w.key("dark");
        writeComponents(w, dark);
    }
    w.key("light");
    writeComponents(w, light);
    w.endObject();
}

// A timeline writes the same few colours in every entry, so the text of each
// is kept, by the bits of its components.
void writeColor(JsonWriter& w, const Color& color) {
    Color light = color.resolved(Appearance::light);
    Color dark = color.resolved(Appearance::dark);
    using Key = std::array<double, 8>;
    // The key holds both appearances as resolved, so a dynamic colour and a plain one that resolve
    // alike share one text, and writeColor(light, dark) depends on nothing else.
    Key key{light.red(), light.green(), light.blue(), light.alpha(), dark.red(), dark.green(), dark.blue(), dark.alpha()};
    thread_local std::vector<std::pair<Key, std::string>> texts;
    for (const auto& [known, text] : texts) {
        // Keys are compared byte for byte, so 0 and -0 are different keys, and a NaN matches one
        // with the same bits, which == would not do.
        if (std::memcmp(known.data(), key.data(), sizeof key) == 0) {
            w.written(text);
            return;
        }
    }
    std::string text;
    JsonWriter colorWriter(text);
    writeColor(colorWriter, light, dark);
    // The list is searched linearly and holds at most 64 texts; past that it starts over empty
    // instead of evicting entries one at a time. Being thread_local, it needs no lock.
    if (texts.size() >= 64) texts.clear();
    texts.emplace_back(key, text);
    w.written(text);
}

void writePath(JsonWriter& w, const Path& path) {
    w.beginArray();
    for (const auto& e : path.elements()) {
        w.beginArray();
        switch (e.kind) {
        case PathElement::Kind::move:
        case PathElement::Kind::line:
            w.string(e.kind == PathElement::Kind::move ? "move" : "line");
            writeNumber(w, e.point.x);
            writeNumber(w, e.point.y);
            break;
        case PathElement::Kind::arc:
            w.string("arc");
            // An arc writes its centre, radius and the two angles in radians. Its direction is not
            // written; pathFrom recovers it from whether end is below start.
            for (double v : {e.center.x, e.center.y, e.radius, e.startAngle.radians(), e.endAngle.radians()}) writeNumber(w, v);
            break;
        case PathElement::Kind::close: w.string("close"); break;
        }
        w.endArray();
    }
    w.endArray();
}

void writeText(JsonWriter& w, const RenderText& text) {
    w.beginObject();
    // Members in name order are alignment, lineLimit and runs; within a run they are color, font,
    // text and timer.
    w.key("alignment");
    w.string(alignmentName(text.alignment));
    if (text.lineLimit) {
        w.key("lineLimit");
        w.integer(*text.lineLimit);
    }
    w.key("runs");
    w.beginArray();
    for (const auto& run : text.runs) {
        w.beginObject();
        w.key("color");
        writeColor(w, run.color);
        w.key("font");
        w.beginObject();
        w.key("name");
        w.string(run.font.name);
        w.key("size");
        writeNumber(w, run.font.size);
        w.endObject();
        w.key("text");
        w.string(run.text);
        if (run.timerDate) {
            w.key("timer");
            // A timer date is written as seconds since the reference date, the same scale as the
            // tree's date.
            writeNumber(w, run.timerDate->timeIntervalSinceReferenceDate());
        }
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

void writeShape(JsonWriter& w, const RenderShape& shape) {
    w.beginObject();
    if (shape.fill) {
        w.key("fill");
        writeColor(w, *shape.fill);
    }
    w.key("path");
    writePath(w, shape.path);
    if (shape.stroke) {
        w.key("stroke");
        writeColor(w, *shape.stroke);
        const auto& st = shape.strokeStyle;
        // The stroke style is written only alongside a stroke, and nodeFrom requires it whenever
        // "stroke" is present.
        w.key("strokeStyle");
        w.beginObject();
        w.key("lineCap");
        w.string(capName(st.lineCap));
        w.key("lineJoin");
        w.string(joinName(st.lineJoin));
        w.key("lineWidth");
        writeNumber(w, st.lineWidth);
        w.key("miterLimit");
        writeNumber(w, st.miterLimit);
        w.endObject();
    }
    w.endObject();
}

using Written = RenderTreeWriter::Written;

// The node at the same place in the tree written before, and where its text
// lies; none for a tree written on its own.
struct Before {
    const RenderNode* node = nullptr;
    Written* written = nullptr;
};

// Writes `node`, and where its text lies into `written` when one is given.
void writeNode(JsonWriter& w, const RenderNode& node, Before before = {}, Written* written = nullptr) {
    // Taken before anything is written, so the recorded range spans the whole object, which is
    // what a later tree repeats.
    std::size_t begin = w.nextValueStart();
    // Equality is the defaulted deep ==, so a match covers the node and its whole subtree, and the
    // earlier text is copied as one range.
    if (before.node && node == *before.node) {
        w.repeat(before.written->begin, before.written->end);
        // The earlier text stays where it is: the next tree copies from there.
        if (written) *written = std::move(*before.written);
        return;
    }
    w.beginObject();
    if (!node.children.empty()) {
        w.key("children");
        w.beginArray();
        // Sized up front so that each child's Written has a fixed slot addressed by the child's
        // index.
        if (written) written->children.resize(node.children.size());
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            Before beforeChild;
            // Children are matched with the earlier tree by index only. A child past the earlier
            // node's child count is written in full, and any other child is compared with whatever
            // sat at its index.
            if (before.node && i < before.node->children.size())
                beforeChild = {&before.node->children[i], &before.written->children[i]};
            writeNode(w, node.children[i], beforeChild, written ? &written->children[i] : nullptr);
        }
        w.endArray();
    }
    // Keys come out in name order: children, color, frame, image, kind, opacity, shape, text, url.
    // Each kind-specific member appears only for its kind.
    if (node.kind == RenderNodeKind::color) {
        w.key("color");
        writeColor(w, node.color);
    }
    w.key("frame");
    w.beginObject();
    w.key("height");
    writeNumber(w, node.frame.height());
    w.key("width");
    writeNumber(w, node.frame.width());
    w.key("x");
    writeNumber(w, node.frame.minX());
    w.key("y");
    writeNumber(w, node.frame.minY());
    w.endObject();
    if (node.kind == RenderNodeKind::image) {
        w.key("image");
        w.beginObject();
        w.key("name");
        w.string(node.image.name);
        if (node.image.tint) {
            w.key("tint");
            writeColor(w, *node.image.tint);
        }
        w.endObject();
    }
    w.key("kind");
    w.string(kindName(node.kind));
    // Opacity at the default 1 is left out, and nodeFrom restores 1 when the member is missing.
    if (node.opacity != 1) {
        w.key("opacity");
        writeNumber(w, node.opacity);
    }
    if (node.kind == RenderNodeKind::shape) {
        w.key("shape");
        writeShape(w, node.shape);
    }
    if (node.kind == RenderNodeKind::text) {
        w.key("text");
        writeText(w, node.text);
    }
    if (node.kind == RenderNodeKind::link && node.url) {
        w.key("url");
        w.string(node.url->absoluteString());
    }
    w.endObject();
    if (written) {
        written->begin = begin;
        // end is the writer's size after the closing brace, so [begin, end) is exactly this node's
        // text.
        written->end = w.size();
    }
}

// Reading: every accessor names what it expected, so a bad tree says where.

const json& member(const json& j, const char* name) {
    // A non-object fails here as a missing member rather than with a library type error, so the
    // message names the member that was wanted.
    if (!j.is_object() || !j.contains(name))
        throw ParseError(std::string("missing \"") + name + "\"");
    return j.at(name);
}

double number(const json& j, const char* what) {
    if (!j.is_number())
        throw ParseError(std::string("\"") + what + "\" is not a number");
    // Any JSON number is accepted, integer or not, and read as a double.
    return j.get<double>();
}

std::string text(const json& j, const char* what) {
    if (!j.is_string())
        throw ParseError(std::string("\"") + what + "\" is not a text");
    return j.get<std::string>();
}

template <class E, std::size_t N>
E named(const json& j, const char* what, const std::pair<const char*, E> (&names)[N]) {
    std::string value = text(j, what);
    // A linear search over the small table: the first matching name wins, and any other text
    // throws with the value it saw.
    for (const auto& [name, e] : names)
        if (value == name)
            return e;
    throw ParseError(std::string("unknown ") + what + " \"" + value + "\"");
}

Color componentsFrom(const json& j) {
    if (!j.is_array() || j.size() != 4)
        throw ParseError("a colour value is not four numbers");
    return Color(number(j[0], "red"), number(j[1], "green"), number(j[2], "blue"), number(j[3], "alpha"));
}

Color colorFrom(const json& j) {
    Color light = componentsFrom(member(j, "light"));
    // Without "dark" the colour is a plain one, so a colour written with equal appearances reads
    // back as non-dynamic.
    if (!j.contains("dark"))
        return light;
    return Color::dynamic(light, componentsFrom(j.at("dark")));
}

Path pathFrom(const json& j) {
    if (!j.is_array())
        throw ParseError("\"path\" is not a list");
    Path path;
    for (const auto& e : j) {
        if (!e.is_array() || e.empty())
            throw ParseError("a path element is not a list");
        std::string op = text(e[0], "path element");
        // Each index is checked before it is read, so a short element fails with its name. Members
        // past the ones needed are ignored.
        auto arg = [&](std::size_t i) {
            if (i >= e.size())
                throw ParseError("path element \"" + op + "\" is short");
            return number(e[i], "path element");
        };
        if (op == "move")
            path.move({arg(1), arg(2)});
        else if (op == "line")
            path.addLine({arg(1), arg(2)});
        else if (op == "arc") {
            double start = arg(4), end = arg(5);
            // The last argument is end < start: start 1.5 and end 0 pass true, while start 0 and
            // end 1.5 pass false.
            path.addArc({arg(1), arg(2)}, arg(3), Angle::radians(start), Angle::radians(end), end < start);
        } else if (op == "close")
            path.closeSubpath();
        else
            throw ParseError("unknown path element \"" + op + "\"");
    }
    return path;
}

RenderNode nodeFrom(const json& j, int depth) {
    // Deeper than any widget goes; stops a hostile tree from exhausting the stack.
    if (depth > 256)
        throw ParseError("the tree is nested too deeply");
    static const std::pair<const char*, RenderNodeKind> kinds[] = {
        {"group", RenderNodeKind::group}, {"text", RenderNodeKind::text},   {"image", RenderNodeKind::image},
        {"shape", RenderNodeKind::shape}, {"color", RenderNodeKind::color}, {"link", RenderNodeKind::link}};
    RenderNode node;
    // The kind is read first because it decides which of the members below are required.
    node.kind = named(member(j, "kind"), "kind", kinds);
    const json& f = member(j, "frame");
    node.frame = {{number(member(f, "x"), "x"), number(member(f, "y"), "y")},
                  {number(member(f, "width"), "width"), number(member(f, "height"), "height")}};
    if (j.contains("opacity"))
        node.opacity = number(j.at("opacity"), "opacity");

    switch (node.kind) {
    case RenderNodeKind::group: break;
    case RenderNodeKind::text: {
        static const std::pair<const char*, TextAlignment> alignments[] = {
            {"leading", TextAlignment::leading}, {"center", TextAlignment::center}, {"trailing", TextAlignment::trailing}};
        const json& t = member(j, "text");
        const json& runs = member(t, "runs");
        if (!runs.is_array())
            throw ParseError("\"runs\" is not a list");
        for (const auto& r : runs) {
            RenderTextRun run;
            run.text = text(member(r, "text"), "text");
            const json& font = member(r, "font");
            run.font = Font{text(member(font, "name"), "name"), number(member(font, "size"), "size")};
            run.color = colorFrom(member(r, "color"));
            // The timer is in seconds since the reference date, as writeText writes it.
            if (r.contains("timer"))
                run.timerDate = Date(number(r.at("timer"), "timer"));
            node.text.runs.push_back(std::move(run));
        }
        node.text.alignment = named(member(t, "alignment"), "alignment", alignments);
        if (t.contains("lineLimit"))
            node.text.lineLimit = static_cast<int>(number(t.at("lineLimit"), "lineLimit"));
        break;
    }
    case RenderNodeKind::image: {
        const json& i = member(j, "image");
        node.image.name = text(member(i, "name"), "name");
        if (i.contains("tint"))
            node.image.tint = colorFrom(i.at("tint"));
        break;
    }
    case RenderNodeKind::shape: {
        static const std::pair<const char*, LineCap> caps[] = {
            {"butt", LineCap::butt}, {"round", LineCap::round}, {"square", LineCap::square}};
        static const std::pair<const char*, LineJoin> joins[] = {
            {"miter", LineJoin::miter}, {"round", LineJoin::round}, {"bevel", LineJoin::bevel}};
        const json& s = member(j, "shape");
        node.shape.path = pathFrom(member(s, "path"));
        if (s.contains("fill"))
            node.shape.fill = colorFrom(s.at("fill"));
        if (s.contains("stroke")) {
            node.shape.stroke = colorFrom(s.at("stroke"));
            const json& st = member(s, "strokeStyle");
            node.shape.strokeStyle = {number(member(st, "lineWidth"), "lineWidth"),
                                      named(member(st, "lineCap"), "lineCap", caps),
                                      named(member(st, "lineJoin"), "lineJoin", joins),
                                      number(member(st, "miterLimit"), "miterLimit")};
        }
        break;
    }
    case RenderNodeKind::color: node.color = colorFrom(member(j, "color")); break;
    case RenderNodeKind::link: {
        // A link must carry a URL that Url::fromString accepts; otherwise the whole tree is
        // rejected.
        std::string url = text(member(j, "url"), "url");
        node.url = Url::fromString(url);
        if (!node.url)
            throw ParseError("\"" + url + "\" is not a URL");
        break;
    }
    }
    // Children are read after the node's own members, each one level deeper, so the depth check
    // above bounds the recursion.
    if (j.contains("children")) {
        const json& children = j.at("children");
        if (!children.is_array())
            throw ParseError("\"children\" is not a list");
        for (const auto& child : children)
            node.children.push_back(nodeFrom(child, depth + 1));
    }
    return node;
}

}  // namespace

namespace {

// Writes the tree object with members in name order. Only the root takes part in copying from an
// earlier tree; the other members are always written afresh.
void writeTree(JsonWriter& w, const RenderTree& tree, Before before, Written* written) {
    w.beginObject();
    if (tree.containerBackground) {
        w.key("containerBackground");
        writeColor(w, *tree.containerBackground);
    }
    w.key("date");
    writeNumber(w, tree.date.timeIntervalSinceReferenceDate());
    w.key("root");
    writeNode(w, tree.root, before, written);
    w.key("size");
    w.beginObject();
    w.key("height");
    writeNumber(w, tree.size.height);
    w.key("width");
    writeNumber(w, tree.size.width);
    w.endObject();
    if (tree.widgetURL) {
        w.key("widgetURL");
        w.string(tree.widgetURL->absoluteString());
    }
    w.endObject();
}

}  // namespace

// Written on its own, with no earlier tree and no positions kept, so every node is written in
// full.
void writeJson(JsonWriter& w, const RenderTree& tree) { writeTree(w, tree, {}, nullptr); }

RenderTreeWriter::RenderTreeWriter(JsonWriter& writer) : writer_(writer) {}

RenderTreeWriter::~RenderTreeWriter() = default;

void RenderTreeWriter::write(RenderTree tree) {
    Written written;
    // The first tree has nothing to copy from. Each later tree is compared with the one written
    // just before it, node by node from the root.
    writeTree(writer_, tree, previous_ ? Before{&previous_->root, &written_} : Before{}, &written);
    // The tree is kept by value so that the pointers in the next call's Before refer to this copy.
    // written_ then records where its text lies, including ranges taken over from earlier trees.
    previous_ = std::move(tree);
    written_ = std::move(written);
}

json toJson(const RenderTree& tree) {
    std::string text;
    JsonWriter writer(text);
    writeJson(writer, tree);
    // Going through the writer's text keeps toJson and writeJson in agreement; the parse yields
    // the library's object form of the same members.
    return json::parse(text);
}

std::optional<RenderTree> renderTreeFromJson(const json& j, std::string& error) {
    try {
        RenderTree tree;
        // Every member is read through the checked helpers, so the first missing or ill-typed one
        // ends parsing with its name in `error`.
        const json& size = member(j, "size");
        tree.size = {number(member(size, "width"), "width"), number(member(size, "height"), "height")};
        tree.date = Date(number(member(j, "date"), "date"));
        tree.root = nodeFrom(member(j, "root"), 0);
        if (j.contains("widgetURL")) {
            std::string url = text(j.at("widgetURL"), "widgetURL");
            tree.widgetURL = Url::fromString(url);
            if (!tree.widgetURL)
                throw ParseError("\"" + url + "\" is not a URL");
        }
        if (j.contains("containerBackground"))
            tree.containerBackground = colorFrom(j.at("containerBackground"));
        return tree;
    } catch (const ParseError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // Library errors that are not turned into ParseError, such as a failed conversion, are
        // reported with the library's own message.
        error = e.what();
    }
    // Both failure paths end here with `error` set.
    return std::nullopt;
}

}  // namespace platform::view
