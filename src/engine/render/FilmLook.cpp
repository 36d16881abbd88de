/*
 * Exposes the film look's settings to scene data through setters that throw on a value out of
 * range and keep the old one.
 */
#include "platform/render/FilmLook.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FilmLook);

void FilmLook::Declare(Declaration<FilmLook>& d) {
  d.property<bool>(
       "enabled", [](const FilmLook& f) { return f.enabled(); },
       [](FilmLook& f, bool e) { f.setEnabled(e); })
      .property<int>(
          "ditherLevels", [](const FilmLook& f) { return f.ditherLevels; },
          [](FilmLook& f, int levels) {
            // A single level is refused, as are negative counts.
            if (levels != 0 && (levels < 2 || levels > 256))
              throw FieldError("ditherLevels is 0 (none) or 2 to 256");
            f.ditherLevels = levels;
          })
      .property<float>(
          "grain", [](const FilmLook& f) { return f.grain; },
          [](FilmLook& f, float g) {
            // Comparisons with NaN are false, so the negated form refuses it too; g < 0 || g > 1
            // would let it through.
            if (!(g >= 0 && g <= 1)) throw FieldError("grain is 0 to 1");
            f.grain = g;
          })
      .property<float>(
          "vignette", [](const FilmLook& f) { return f.vignette; },
          [](FilmLook& f, float v) {
            if (!(v >= 0 && v <= 1)) throw FieldError("vignette is 0 to 1");
            f.vignette = v;
          });
}

}  // namespace hadal
