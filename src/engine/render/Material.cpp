/*
 * Answers lookups of a material's named colours, floats and textures, and declares its settings. A
 * missing name yields a fallback rather than an error. The shader and blend names are checked only
 * in the setters that OneOf builds for Declare, so code that assigns those members directly
 * bypasses the check.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <array>

namespace hadal {

HADAL_REGISTER_COMPONENT(Material);

namespace {

// These lists are both the accepted names and the text of the error message.
constexpr std::array<const char*, 3> kShaders{"lit", "unlit", "screen"};
constexpr std::array<const char*, 3> kBlends{"opaque", "transparent", "additive"};

// Builds a setter for one string member that accepts only the listed names. The member pointer
// lets the same code serve shader and blend.
template <std::size_t N>
std::function<void(Material&, std::string)> OneOf(const std::array<const char*, N>& names,
                                                  std::string Material::*member, const char* what) {
  // The list is captured by reference, so it must outlive the returned function; the arrays above
  // last for the whole program.
  return [&names, member, what](Material& m, std::string v) {
    // Since v is a std::string, this compares text, not pointers. A rejected name throws before
    // the member is touched.
    if (std::find(names.begin(), names.end(), v) == names.end()) {
      std::string list;
      for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
      throw FieldError("unknown " + std::string(what) + " \"" + v + "\" (" + list + ")");
    }
    m.*member = std::move(v);
  };
}

}  // namespace

// Using find rather than the index operator means that asking for an absent property never adds an
// entry.
Color Material::GetColor(const std::string& property, Color fallback) const {
  auto it = colors.find(property);
  return it == colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats.find(property);
  return it == floats.end() ? fallback : it->second;
}

Texture Material::GetTexture(const std::string& property) const {
  auto it = textures.find(property);
  return it == textures.end() ? Texture() : it->second;
}

void Material::Declare(Declaration<Material>& d) {
  d.property<std::string>(
       "shader", [](const Material& m) { return m.shader; },
       OneOf(kShaders, &Material::shader, "shader"))
      .property<std::string>(
          "blend", [](const Material& m) { return m.blend; },
          OneOf(kBlends, &Material::blend, "blend"))
      .field("doubleSided", &Material::doubleSided)
      .field("colors", &Material::colors)
      .field("floats", &Material::floats)
      .field("textures", &Material::textures)
      .operation("SetColor", &Material::SetColorOp)
      .operation("SetFloat", &Material::SetFloatOp)
      .operation("SetTexture", &Material::SetTextureOp);
}

}  // namespace hadal
