#pragma once

#include "tests/support/LocalTime.h"
#include "tests/widgets/WidgetTextsFixture.h"

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/viewkit/RenderTree.h"
#include "platform/widgetkit/WidgetConfiguration.h"
#include "platform/widgetkit/WidgetEntry.h"
#include "platform/widgetkit/WidgetFamily.h"

#include <vector>

namespace vimo::test {

// The texts as their keys (WidgetTextsTest) with the program's colours and
// images, for the circle widgets' views.
class CircleWidgetTest : public WidgetTextsTest {
protected:
    CircleWidgetTest();

    // The entry as the widget host lays it out, at the family's usual size,
    // with the stand-in font.
    // Small 170 × 170, medium 364 × 170, large and the others 364 × 382.
    static platform::Size displaySize(platform::WidgetFamily family);

    static platform::view::RenderTree layoutEntry(const platform::WidgetConfiguration& widget,
                                                  const platform::WidgetEntry& entry, platform::WidgetFamily family);
};

// A record with every nutrient at `value` of its goal (2000 kcal, 40 g),
// eaten in the first meal, and the macros at 25 % of the day's energy.
FourCirclesWidgetData recordAt(double value);

// The texts drawn, in drawing order, without the empty ones.
std::vector<std::string> drawnTexts(const platform::view::RenderNode& root);

// The rings' tracks: the stroked full circles, in drawing order.
std::vector<const platform::view::RenderNode*> ringTracks(const platform::view::RenderNode& root);

}  // namespace vimo::test
