// The cabin's surfaces and the outside's, painted in code at start-up so the game ships no
// image files: each picture comes from a fixed seed (the same pixels on every run and
// machine), is small (64 to 256 pixels a side) and takes well under a millisecond to make.
// Those marked "tiles" wrap seamlessly, so a material can repeat them with `_Tiling`.
//
//   "hull_plate"     tiles; one riveted wall plate a tile: light worn paint (a material's
//                    colour tints it), a bevelled seam round the edge, rivets along it and rust
//                    running down from some of them
//   "painted_steel"  tiles; light worn paint with chipped spots and grime, for tinting
//   "rust_streaks"   tiles; bare dark steel streaked with rust from top to bottom
//   "tread_plate"    tiles; the floor's raised-diamond steel
//   "rubber"         tiles; near-black, fine grain
//   "paper"          tiles; off-white with fibres and blotches
//   "glass"          a gauge glass: mostly clear (alpha), a soft diagonal highlight, smudges
//   "lamp_lens"      a lamp's lens: a bright middle fading out through ridged rings
//   "placard"        a dark engraved plate (2:1) with a light border and a screw in each corner
//   "depth_scale"    a gauge face (1:4): luminous ticks on black, ten major divisions from
//                    v = 11/12 (top) down to v = 1/12 (bottom), where the needle's travel ends
//   "compass_face"   a round sensor dial (square picture): tick ring every 10 degrees, long
//                    ones at the four points, on a dark face inside a dark grey frame
//   "basalt"         tiles; the pinnacles' dark rock: lumps, hairline cracks, pale specks
//   "silt"           tiles; the sea floor's sediment: mottled, rippled, pebbles and shell grit
//   "corroded"       tiles; the wreck's steel: rust blooms and runs, pale growth, seams
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

namespace hadal {

class SurfaceTextures {
 public:
  static std::optional<Image8> Make(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace hadal
