// Camera image effect of a worn, low-fidelity picture: ordered (Bayer) dithering down to a few
// levels a channel, animated film grain and a vignette that darkens the corners. It is drawn
// in the same whole-screen pass as the swirl and the video tape look, at the pixels of the
// picture as the camera drew it (so a low render scale gives big, coarse dither cells). All
// three at 0 leave the picture as it is and cost nothing.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class FilmLook : public Component {
  HADAL_COMPONENT(FilmLook)
 public:
  int ditherLevels = 0;  // levels a colour channel keeps (2 to 256); 0 is no dithering
  float grain = 0;       // strength of the grain, 0..1
  float vignette = 0;    // darkening of the corners, 0..1

  bool changesPicture() const { return ditherLevels > 0 || grain != 0 || vignette != 0; }

  static void Declare(Declaration<FilmLook>& d);
};

}  // namespace hadal
