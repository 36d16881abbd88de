#include "engine/render/TexturePainter.h"

#include <utility>
#include <vector>

#include "engine/render/BuiltinTextures.h"

namespace hadal {

namespace {

std::vector<BackgroundQueue<std::string, Image8>::Named> Jobs() {
  std::vector<BackgroundQueue<std::string, Image8>::Named> jobs;
  for (std::string& name : BuiltinTextures::Names()) jobs.push_back({name, name});
  return jobs;
}

// A picture takes at most a few milliseconds: it is always finished, never given up.
std::optional<Image8> Paint(const std::string& name, const std::atomic<bool>&) {
  return BuiltinTextures::Make(name);
}

}  // namespace

TexturePainter::TexturePainter(bool background) : queue_(Jobs(), &Paint, background) {}

}  // namespace hadal
