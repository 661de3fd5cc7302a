/*
 * Lays out the centre texts of the nutrient circles in three sizes, each inside a GeometryReader
 * so that the layout follows the circle's space. Amounts are bold in the main text colour, and
 * captions are regular in the light colour. The large layout hands its rows to bigCenterLayout
 * with a font size scaled from the height.
 */
#include "widgets/common/NutrientCenterViews.h"

#include "widgets/common/CenterLayout.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

namespace vimo {
namespace {

namespace view = platform::view;

// The smallest gap kept above and below the medium circle's texts.
constexpr double kMediumMinimumGap = 5;

// A bold amount followed by its caption in regular weight, one text.
view::View amountRow(const std::string& value, const std::string& caption, double fontSize) {
    // The two texts are joined into one paragraph, so a wrapped row stays together and each of its
    // lines is centred by the alignment below.
    view::Text row = view::Text(value).font(boldFont(fontSize)).foregroundColor(widgetColor("Text")) +
                     view::Text::localized(" %@", {caption}).font(regularFont(fontSize)).foregroundColor(
                         widgetColor("LightText"));
    return row.multilineTextAlignment(view::TextAlignment::center);
}

}  // namespace

view::View SmallNutrientView::body() const {
    SmallNutrientView texts = *this;
    return view::GeometryReader([texts](platform::Size size) {
               double w = size.width, h = size.height;
               // A thirteenth of the height, for example 10 for a height of 130. It serves both as
               // the subtitle's bottom padding and to shorten the subtitle's frame.
               double bottomInset = h / 13;
               // The title is centred over the whole space, and the subtitle is pinned to the
               // bottom in the same ZStack, so the two never push each other.
               view::View title = view::Text(texts.titleText)
                                      .font(heavyFont(16))
                                      .foregroundColor(widgetColor("Text"))
                                      .frame(w, h, view::Alignment::center);
               view::View subtitle = view::Text(texts.subtitleText)
                                         .font(regularFont(10))
                                         .foregroundColor(widgetColor("LightText"))
                                         .padding(view::Edges::bottom, bottomInset)
                                         .frame(w, h - bottomInset, view::Alignment::bottom);
               return view::ZStack({title, subtitle});
           })
        .padding(view::Edges::bottom, 2);
}

view::View MediumNutrientView::body() const {
    MediumNutrientView texts = *this;
    return view::GeometryReader([texts](platform::Size size) {
        double w = size.width, h = size.height;
        // There is no spacing between children: the two spacers keep at least kMediumMinimumGap
        // above and below, and the title and caption each get a ninth of the height, for example
        // 10 of 90.
        return view::VStack(view::HorizontalAlignment::center, 0,
                            {
                                view::Spacer(kMediumMinimumGap),
                                view::Text(texts.titleText)
                                    .font(regularFont(11))
                                    .foregroundColor(widgetColor("LightText"))
                                    .frame(std::nullopt, h / 9),
                                view::Text(texts.valueText).font(boldFont(16)).foregroundColor(widgetColor("Text")),
                                view::Text(texts.subValueText)
                                    .font(regularFont(11))
                                    .foregroundColor(widgetColor("LightText"))
                                    .frame(std::nullopt, h / 9),
                                view::Spacer(kMediumMinimumGap),
                            })
            .frame(w, h, view::Alignment::center);
    });
}

view::View BigNutrientView::body() const {
    BigNutrientView texts = *this;
    return view::GeometryReader([texts](platform::Size size) {
        double rowSize = size.height * kBigCenterRowScale;
        std::vector<view::View> rows{
            amountRow(texts.consumedValueText, texts.eatenDescriptionText, rowSize),
            amountRow(texts.leftValueText, texts.leftDescriptionText, rowSize),
        };
        // Without a caption the percentage row is left out, and only the two amount rows go to the
        // layout.
        if (!texts.percentDesciptionText.empty()) {
            // Unlike the amounts, a wrapped percentage keeps leading lines.
            rows.push_back(view::Text::localized("%lld%@", {texts.percents, texts.percentDesciptionText})
                               .font(regularFont(rowSize))
                               .foregroundColor(widgetColor("LightText")));
        }
        return bigCenterLayout(size, texts.title, std::move(rows));
    });
}

}  // namespace vimo
