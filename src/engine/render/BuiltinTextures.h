// Pictures made in code, so the game ships no image files it did not make: "white", "black",
// "grey", "checker", "static" (a television's snow, the idle monitor), "testcard" (colour bars
// with a marked corner, to tell which way round a picture shows) and "dot" (a soft round spot
// for particles), and the cabin's surfaces of SurfaceTextures.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

namespace hadal {

class BuiltinTextures {
 public:
  static std::optional<Image8> Make(const std::string& name);
  static bool Has(const std::string& name);
  // Every built-in name, the costliest to paint first.
  static std::vector<std::string> Names();
};

}  // namespace hadal
