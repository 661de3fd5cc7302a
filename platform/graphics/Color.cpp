#include "Color.h"

#include "ColorCatalog.h"

namespace platform {

Color Color::dynamic(const Color& light, const Color& dark) {
    Color color = light;
    color.dark_.reset();
    // Equal values make a plain colour, so that equality does not depend on
    // how a colour was made.
    if (dark.light_ != light.light_) color.dark_ = dark.light_;
    return color;
}

std::optional<Color> Color::named(const std::string& name, const std::shared_ptr<Bundle>& bundle) {
    if (!bundle) return std::nullopt;
    return ColorCatalog::forBundlePath(bundle->bundlePath())->colorNamed(name);
}

Color Color::resolved(Appearance appearance) const {
    Color color;
    color.light_ = appearance == Appearance::dark && dark_ ? *dark_ : light_;
    return color;
}

Color Color::withAlpha(double alpha) const {
    Color color = *this;
    color.light_.alpha = alpha;
    if (color.dark_) color.dark_->alpha = alpha;
    return color;
}

}  // namespace platform
