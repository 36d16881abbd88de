// A material: which shader draws a surface, how it blends, and its named properties: textures
// ("_MainTex", "_EmissionMap"), colours ("_Color", "_EmissionColor") and floats
// ("_Glossiness" 0..1; "_Tiling", repeats of the textures across the surface, and "_TilingV",
// if given, the repeats along v instead, for surfaces longer one way). A material is a
// component on a scene object (often under a "Materials" object), and renderers refer to it by
// that object's path; every renderer that refers to the same material changes with it.
//
// Emission: "_EmissionColor" times "_EmissionMap"; with a map and no colour the map glows as it
// is, so a monitor's picture reads in a dark room.
//
// Shaders: "lit" (the forward pass with lights and fog), "unlit" (colour times texture, plus
// emission), "screen" (unlit, drawn even in a dark room; the cabin monitor).
// Blend: "opaque", "transparent" (alpha), "additive".
#pragma once

#include <map>
#include <string>

#include "platform/SceneObject.h"
#include "platform/render/Texture.h"

namespace hadal {

class Material : public Component {
  HADAL_COMPONENT(Material)
 public:
  std::string shader = "lit";
  std::string blend = "opaque";
  bool doubleSided = false;
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
  std::map<std::string, Texture> textures;

  void SetColor(const std::string& property, Color c) { colors[property] = c; }
  // The colour, or `fallback` when the material has no such property.
  Color GetColor(const std::string& property, Color fallback = {1, 1, 1, 1}) const;
  bool HasColor(const std::string& property) const { return colors.count(property) != 0; }

  void SetFloat(const std::string& property, float f) { floats[property] = f; }
  float GetFloat(const std::string& property, float fallback = 0) const;
  bool HasFloat(const std::string& property) const { return floats.count(property) != 0; }

  void SetTexture(const std::string& property, Texture t) { textures[property] = std::move(t); }
  // An empty handle when the material has no such texture.
  Texture GetTexture(const std::string& property) const;
  bool HasTexture(const std::string& property) const { return textures.count(property) != 0; }

  // "_Color", white when unset.
  Color color() const { return GetColor("_Color"); }
  void setColor(Color c) { SetColor("_Color", c); }

  static void Declare(Declaration<Material>& d);

 private:
  void SetColorOp(std::string property, Color c) { SetColor(property, c); }
  void SetFloatOp(std::string property, float f) { SetFloat(property, f); }
  void SetTextureOp(std::string property, Texture t) { SetTexture(property, std::move(t)); }
};

}  // namespace hadal
