// The widget host reads the views in Pellora's answers as render trees, then
// draws them, finds the link under a tap and lists their texts. Whatever the
// JSON holds: a tree that was read writes back and reads again unchanged, and
// drawing it (at a scale that keeps the picture small) never fails silently.
#include "FuzzSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonWriter.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/viewkit/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

namespace fs = std::filesystem;
using namespace platform::view;

fs::path gFolder;
std::shared_ptr<platform::Bundle> gBundle;

void draw(const RenderTree& tree, platform::Appearance appearance) {
    RenderOptions options;
    options.appearance = appearance;
    options.bundle = gBundle;
    options.outlineLinks = true;
    // Sixty-four pixels along the longer side: the work is in the nodes, not the pixels.
    const double side = std::max(tree.size.width, tree.size.height);
    options.scale = std::isfinite(side) && side > 0 ? 64 / side : 1;
    std::string error;
    Renderer renderer(options);
    bool drawn = appearance == platform::Appearance::light ? renderer.writePNG(tree, gFolder / "widget.png", error)
                                                           : renderer.writeSVG(tree, gFolder / "widget.svg", error);
    if (!drawn && error.empty()) vimo::fuzz::fail("a picture that cannot be drawn gives no reason");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    gFolder = vimo::fuzz::scratchFolder("fuzz_render_tree");
    // Images and the font map, from the widget program's bundle as the host takes them.
    vimo::fuzz::assembleBundle(gFolder / "Pellora.appex", {"shared"});
    gBundle = platform::Bundle::bundleWithPath(gFolder / "Pellora.appex");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = nlohmann::json::parse(vimo::fuzz::text(data, size), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    std::string error;
    auto tree = renderTreeFromJson(json, error);
    if (!tree) {
        if (error.empty()) vimo::fuzz::fail("a refused tree gives no reason");
        return 0;
    }
    auto again = renderTreeFromJson(toJson(*tree), error);
    if (!again) vimo::fuzz::fail("a tree that was read does not read back");
    if (!(*again == *tree)) vimo::fuzz::fail("a tree changes on a round trip");

    // Written in turn, as a timeline's entries are, every tree reads as when
    // written alone, also after trees that share only parts of it.
    RenderTree fewer = *tree, deeper = *tree;
    if (!fewer.root.children.empty()) fewer.root.children.pop_back();
    fewer.date = platform::Date(fewer.date.timeIntervalSinceReferenceDate() + 60);
    if (!deeper.root.children.empty() && !deeper.root.children.front().children.empty())
        deeper.root.children.front().children.pop_back();
    std::string alone, inTurn;
    platform::JsonWriter aloneWriter(alone), inTurnWriter(inTurn);
    RenderTreeWriter entries(inTurnWriter);
    for (const RenderTree* t : {&*tree, &fewer, &deeper, &*tree}) {
        writeJson(aloneWriter, *t);
        entries.write(*t);
    }
    if (alone != inTurn) vimo::fuzz::fail("a tree written after another reads differently");

    for (platform::Point point : {platform::Point{0, 0}, platform::Point{tree->size.width / 2, tree->size.height / 2},
                                  platform::Point{-1, 1e9}})
        urlForTap(*tree, point);
    draw(*tree, platform::Appearance::light);
    draw(*tree, platform::Appearance::dark);
    return 0;
}
