// What the GL renderer needs that takes no GL context, made on worker threads from the moment
// the window starts to open: the built-in pictures (BuiltinTextures.h) and the font faces.
// Opening the window and its context takes the main thread tens of milliseconds, painting every
// picture about as long, so the first frame only uploads them. Each picture and face is handed
// over once, exactly as it is made inline; one asked for before its worker reached it is made
// at once on the asking thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/BackgroundQueue.h"
#include "engine/render/FontFace.h"
#include "engine/render/ImageFile.h"

namespace hadal {

class RenderHeadStart {
 public:
  // Starts painting every built-in picture and reading the game's faces (`background` false:
  // each is made when taken).
  explicit RenderHeadStart(bool background = true);

  // The built-in picture of that name; nullopt for a name that is not built in, or was taken
  // already.
  std::optional<Image8> TakePicture(const std::string& name) { return pictures_.Take(name); }
  // The face of that name ("sans", "sans-bold", "mono"); nullptr for another name, a face taken
  // already or one that cannot be read (FontFace says why when it is made inline).
  std::unique_ptr<FontFace> TakeFace(const std::string& name);

 private:
  BackgroundQueue<std::string, Image8> pictures_;
  BackgroundQueue<std::string, std::unique_ptr<FontFace>> faces_;
};

}  // namespace hadal
