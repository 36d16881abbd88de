// The built-in pictures (BuiltinTextures.h), painted on a worker thread from the moment the
// window starts to open: opening it and its GL context takes the main thread tens of
// milliseconds, painting every picture about as long, so the first frame only uploads them.
// Each picture is handed over once, exactly as BuiltinTextures::Make paints it; one asked for
// before the worker reached it is painted at once on the asking thread.
#pragma once

#include <optional>
#include <string>

#include "engine/core/BackgroundQueue.h"
#include "engine/render/ImageFile.h"

namespace hadal {

class TexturePainter {
 public:
  // Starts painting every built-in picture (`background` false: each is painted when taken).
  explicit TexturePainter(bool background = true);

  // The built-in picture of that name; nullopt for a name that is not built in, or was taken
  // already.
  std::optional<Image8> Take(const std::string& name) { return queue_.Take(name); }

 private:
  BackgroundQueue<std::string, Image8> queue_;
};

}  // namespace hadal
