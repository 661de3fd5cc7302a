#pragma once

#include "Font.h"
#include "platform/foundation/Date.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <any>
#include <map>
#include <optional>
#include <typeindex>

namespace platform::view {

// The values a view can read while it is laid out (EnvironmentReader), set
// by whoever lays it out and by modifiers on the way down.
//
// Layers above this one add their own values through a key type with a
// `Value` type and a `defaultValue()`:
//
//   struct WidgetFamilyKey {
//       using Value = WidgetFamily;
//       static Value defaultValue() { return WidgetFamily::systemSmall; }
//   };
//   environment.setValue<WidgetFamilyKey>(WidgetFamily::systemMedium);
//   environment.value<WidgetFamilyKey>();
class Environment {
public:
    Environment() : date_(Date::now()) {}

    // The size the widget host shows the widget at.
    Size displaySize() const { return displaySize_; }
    void setDisplaySize(Size size) { displaySize_ = size; }

    Appearance colorScheme() const { return colorScheme_; }
    void setColorScheme(Appearance scheme) { colorScheme_ = scheme; }

    // The moment the views are laid out for; live timer texts are measured
    // as they read then.
    Date date() const { return date_; }
    void setDate(Date date) { date_ = date; }

    // Text style inherited by the texts and template images inside.
    const std::optional<Font>& font() const { return font_; }
    void setFont(std::optional<Font> font) { font_ = std::move(font); }
    const std::optional<Color>& foregroundColor() const { return foregroundColor_; }
    void setForegroundColor(std::optional<Color> color) { foregroundColor_ = color; }
    TextAlignment multilineTextAlignment() const { return multilineTextAlignment_; }
    void setMultilineTextAlignment(TextAlignment alignment) { multilineTextAlignment_ = alignment; }
    std::optional<int> lineLimit() const { return lineLimit_; }
    void setLineLimit(std::optional<int> limit) { lineLimit_ = limit; }

    template <class Key>
    typename Key::Value value() const {
        auto it = values_.find(std::type_index(typeid(Key)));
        if (it == values_.end())
            return Key::defaultValue();
        return std::any_cast<typename Key::Value>(it->second);
    }

    template <class Key>
    void setValue(typename Key::Value value) {
        values_[std::type_index(typeid(Key))] = std::move(value);
    }

private:
    Size displaySize_;
    Appearance colorScheme_ = Appearance::light;
    Date date_;
    std::optional<Font> font_;
    std::optional<Color> foregroundColor_;
    TextAlignment multilineTextAlignment_ = TextAlignment::leading;
    std::optional<int> lineLimit_;
    std::map<std::type_index, std::any> values_;
};

}  // namespace platform::view
