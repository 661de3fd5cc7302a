/*
 * Builds the fixture shared by the circle widget view tests and the helpers that read their render
 * trees. The constructor copies the colour catalogue and the images from the source tree into the
 * test bundle. Layout always uses the family's display size and the fixed-advance services. The
 * remaining helpers build a nutrient record at a given share of its goals, and filter a tree into
 * non-empty texts or ring tracks, keeping drawing order.
 */
#include "tests/widgets/CircleWidgetsFixture.h"

#include "tests/widgets/ViewTestSupport.h"

#include "platform/widgetkit/WidgetEntryLayout.h"

#include <filesystem>

namespace vimo::test {

namespace fs = std::filesystem;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;

// overwrite_existing lets the copy succeed when the bundle already holds these files.
CircleWidgetTest::CircleWidgetTest() {
    // Before any colour is read: the bundle reads its colours once.
    fs::copy_file(sourceDir() / "resources/pellora/Colors.json", bundle_.path() / "Colors.json",
                  fs::copy_options::overwrite_existing);
    fs::copy(sourceDir() / "resources/pellora/Images", bundle_.path() / "Images",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

platform::view::RenderTree CircleWidgetTest::layoutEntry(const platform::WidgetConfiguration& widget,
                                                         const platform::WidgetEntry& entry,
                                                         platform::WidgetFamily family) {
    // Goes through displaySize, so every family is laid out at a fixed size.
    return platform::layoutEntry(widget, entry, family, displaySize(family), fixedAdvanceServices());
}

platform::Size CircleWidgetTest::displaySize(platform::WidgetFamily family) {
    switch (family) {
        case platform::WidgetFamily::systemSmall: return {170, 170};
        case platform::WidgetFamily::systemMedium: return {364, 170};
        case platform::WidgetFamily::systemLarge: return {364, 382};
        default: return {364, 382};
    }
}

FourCirclesWidgetData recordAt(double value) {
    FourCirclesWidgetData data;
    // For example, value 0.5 with goal 40 gives eaten 20 and left 20, and the whole share goes to
    // the first of five meals.
    auto fill = [value](NutrientData& nutrient, double goal, std::optional<int64_t> percent) {
        nutrient.value = value;
        nutrient.eatenValue = goal * value;
        nutrient.leftValue = goal - goal * value;
        nutrient.mealsPercents = {value, 0, 0, 0, 0};
        nutrient.percentValue = percent;
    };
    // Calories carry no percent; each macro gets 25.
    fill(data.caloriesData, 2000, std::nullopt);
    fill(data.carbsData, 40, 25);
    fill(data.proteinData, 40, 25);
    fill(data.fatData, 40, 25);
    return data;
}

std::vector<std::string> drawnTexts(const RenderNode& root) {
    std::vector<std::string> texts;
    for (const RenderNode* node : nodesOfKind(root, RenderNodeKind::text))
        if (std::string text = joinedText(*node); !text.empty()) texts.push_back(text);
    return texts;
}

std::vector<const RenderNode*> ringTracks(const RenderNode& root) {
    std::vector<const RenderNode*> tracks;
    for (const RenderNode* node : nodesOfKind(root, RenderNodeKind::shape))
        if (node->shape.stroke && !node->shape.fill) tracks.push_back(node);
    return tracks;
}

}  // namespace vimo::test
