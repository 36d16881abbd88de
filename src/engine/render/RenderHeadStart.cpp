#include "engine/render/RenderHeadStart.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/render/BuiltinTextures.h"

namespace hadal {

namespace {

template <class Result>
std::vector<typename BackgroundQueue<std::string, Result>::Named> Jobs(
    const std::vector<std::string>& names) {
  std::vector<typename BackgroundQueue<std::string, Result>::Named> jobs;
  for (const std::string& name : names) jobs.push_back({name, name});
  return jobs;
}

// A picture or a face takes a few milliseconds at most: always finished, never given up.
std::optional<Image8> Paint(const std::string& name, const std::atomic<bool>&) {
  return BuiltinTextures::Make(name);
}

std::optional<std::unique_ptr<FontFace>> Read(const std::string& name, const std::atomic<bool>&) {
  try {
    return std::make_unique<FontFace>(name);
  } catch (const std::exception&) {
    return std::unique_ptr<FontFace>();  // read again inline, where the reason is reported
  }
}

}  // namespace

RenderHeadStart::RenderHeadStart(bool background)
    : pictures_(Jobs<Image8>(BuiltinTextures::Names()), &Paint, background),
      faces_(Jobs<std::unique_ptr<FontFace>>({"sans", "sans-bold", "mono"}), &Read, background) {}

std::unique_ptr<FontFace> RenderHeadStart::TakeFace(const std::string& name) {
  std::optional<std::unique_ptr<FontFace>> face = faces_.Take(name);
  return face ? std::move(*face) : nullptr;
}

}  // namespace hadal
