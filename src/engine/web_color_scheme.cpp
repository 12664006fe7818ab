// ColorScheme in the browser: the page's prefers-color-scheme, which follows the system's light or
// dark look. The desktop's portal and gsettings are not there to ask.
#include <emscripten.h>

#include "engine/color_scheme.h"

namespace tessellon::engine {
namespace {

// 1 dark, 2 light, 0 neither (or no matchMedia).
EM_JS(int, PageScheme, (), {
    if (typeof matchMedia != 'function') return 0;
    if (matchMedia('(prefers-color-scheme: dark)').matches) return 1;
    return matchMedia('(prefers-color-scheme: light)').matches ? 2 : 0;
});

}  // namespace

ColorScheme::Preference ColorScheme::Read() { return FromPortal(static_cast<uint32_t>(PageScheme())); }
void ColorScheme::AskAhead() {}
void ColorScheme::Abandon() {}
ColorScheme::Preference ColorScheme::ReadPortal() { return Preference::NONE; }
ColorScheme::Preference ColorScheme::ReadGsettings() { return Preference::NONE; }

}  // namespace tessellon::engine
