/*
 * Helpers that let the food widget tests lay out an entry the way the widget host does and then
 * read the result back as plain rows, names and buttons. `layoutFoodEntry` picks the family's size
 * through `familySize` and uses the fake services. `drawnRows` then splits the tree's links into
 * food rows (links holding text) and `buttonLinks` keeps the rest (links with no text). `foodRow`
 * builds the input data, with a placeholder info string derived from the name.
 */
#include "tests/widgets/FoodWidgetTestSupport.h"

#include "tests/viewkit/FakeTextMeasurer.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/widgetkit/WidgetEntryLayout.h"
#include "platform/widgetkit/WidgetRequests.h"

namespace vimo::test {

using platform::view::RenderNode;
using platform::view::RenderNodeKind;

platform::Size familySize(platform::WidgetFamily family) {
    // A family with no default display size falls back to a square 170 × 170 face.
    return platform::defaultDisplaySize(family).value_or(platform::Size{170, 170});
}

platform::view::RenderTree layoutFoodEntry(const platform::WidgetConfiguration& widget,
                                           const platform::WidgetEntry& entry, platform::WidgetFamily family) {
    return platform::layoutEntry(widget, entry, family, familySize(family), fakeServices());
}

std::vector<DrawnRow> drawnRows(const platform::view::RenderTree& tree) {
    std::vector<DrawnRow> rows;
    // Every link with at least one text is a row; text-less links are skipped here and picked up
    // by buttonLinks instead.
    for (const RenderNode* link : nodesOfKind(tree.root, RenderNodeKind::link)) {
        std::vector<const RenderNode*> texts = nodesOfKind(*link, RenderNodeKind::text);
        if (texts.empty()) continue;
        // The first text is the name; a second text, when present, supplies the info and the
        // colour of its first run.
        DrawnRow row{.link = link, .name = joinedText(*texts.at(0)), .url = link->url};
        if (texts.size() > 1) {
            row.info = joinedText(*texts[1]);
            if (!texts[1]->text.runs.empty()) row.infoColor = texts[1]->text.runs[0].color;
        }
        std::vector<const RenderNode*> colors = nodesOfKind(*link, RenderNodeKind::color);
        // Only the first colour node inside the link is taken as the row's shade.
        if (!colors.empty()) row.shade = colors[0]->color;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> rowNames(const std::vector<DrawnRow>& rows) {
    std::vector<std::string> names;
    for (const DrawnRow& row : rows) names.push_back(row.name);
    return names;
}

std::vector<const RenderNode*> buttonLinks(const platform::view::RenderTree& tree) {
    std::vector<const RenderNode*> buttons;
    for (const RenderNode* link : nodesOfKind(tree.root, RenderNodeKind::link))
        if (nodesOfKind(*link, RenderNodeKind::text).empty()) buttons.push_back(link);
    return buttons;
}

WidgetFood foodRow(const std::string& name, const std::string& addingURL) {
    // The info is always the name plus " info", so tests can predict it from the name alone.
    return WidgetFood{.name = name, .info = name + " info", .addingURL = *platform::Url::fromString(addingURL)};
}

}  // namespace vimo::test
