// The whole-picture passes after the scene: the image effects (swirl, tape look, film look) in
// one program built with just the effects in use (`effects.frag` names the bits), and the
// scaling up of the view image to the screen, each picture pixel a sharp-edged block.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTarget.h"
#include "platform/render/FilmLook.h"
#include "platform/render/ScreenSwirl.h"
#include "platform/render/VhsEffect.h"

namespace hadal {

class GlEffectsPass {
 public:
  // The image effects one whole-picture pass applies.
  struct Effects {
    const ScreenSwirl* swirl = nullptr;
    const VhsEffect* vhs = nullptr;
    const FilmLook* film = nullptr;
    bool any() const { return swirl || vhs || film; }
  };

  // Throws std::runtime_error when an effect shader is missing or does not build.
  GlEffectsPass(std::string shaderDir, const GlContextToken& context);

  // The effects from `source` into `out`, of the same size, at `time` seconds, in pass number
  // `pass`. `beforeUpscale`: the picture is scaled up next, which applies the tape's colour
  // offset on the screen's pixels.
  void Apply(const Effects& effects, const GlTarget& source, const GlSurface& out, float time,
             unsigned pass, bool beforeUpscale = false);
  // Scales a picture up to the whole of `out`, with the tape look's colour offset `bleed` (a
  // fraction of the width; 0 for none).
  void Upscale(const GlTarget& source, const GlSurface& out, float bleed);

  int live() const;
  // Lets go the effect programs no pass after `pass` has used.
  void ReleaseUsedNoLaterThan(unsigned pass);

 private:
  struct Uniforms {
    GLint size, swirlAngle, swirlCenter, swirlRadius;
    GLint time, noise, scanlines, bleed, roll;
    GLint ditherLevels, grain, vignette;
  };
  struct Program {
    std::unique_ptr<GlProgram> program;
    Uniforms u{};
    unsigned pass = 0;  // the last pass it finished
  };
  enum Bits : unsigned {
    kSwirl = 1,
    kTape = 2,
    kBleed = 4,
    kNoise = 8,
    kFilm = 16,
    kDither = 32,
    kAllEffects = 63
  };
  Program& ProgramFor(unsigned bits);     // built when first used
  GlProgram& UpscaleProgram(bool bleed);  // built when first used
  static std::string Defines(unsigned bits);

  std::string shaderDir_;
  GlContextToken context_;
  std::map<unsigned, Program> effects_;
  std::array<std::unique_ptr<GlProgram>, 2> upscale_;  // without and with the colour offset
  GlObject emptyVao_;
};

}  // namespace hadal
