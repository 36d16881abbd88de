/*
 * Draws the image effects and the enlargement of the picture, each as one triangle over the whole
 * output. Apply turns the effects' settings into a bit set, which picks a program from a map,
 * built on first use with those features alone. Each program there remembers the last pass that
 * used it, so that ReleaseUsedNoLaterThan can drop idle ones. The two upscale programs live
 * outside that map and stay as long as the object.
 */
#include "engine/render/GlEffectsPass.h"

#include <algorithm>

#include "engine/render/GlDrawState.h"
#include "platform/Math.h"

namespace hadal {

GlEffectsPass::GlEffectsPass(std::string shaderDir, const GlContextToken& context)
    : shaderDir_(std::move(shaderDir)), context_(context) {
  // Checks the fullest variants up front, so a broken shader throws here and not in the first
  // frame that needs it; the programs used for drawing are built later.
  GlProgram::CheckCompiles(shaderDir_, "post.vert", "effects.frag", context_, Defines(kAllEffects));
  GlProgram::CheckCompiles(shaderDir_, "post.vert", "upscale.frag", context_,
                           ShaderDefine("BLEED", true));
  emptyVao_ = MakeVertexArray(context_);
}

std::string GlEffectsPass::Defines(unsigned bits) {
  auto on = [bits](unsigned bit) { return (bits & bit) != 0; };
  return ShaderDefine("SWIRL", on(kSwirl)) + ShaderDefine("TAPE", on(kTape)) +
         ShaderDefine("BLEED", on(kBleed)) + ShaderDefine("NOISE", on(kNoise)) +
         ShaderDefine("FILM", on(kFilm)) + ShaderDefine("DITHER", on(kDither));
}

GlEffectsPass::Program& GlEffectsPass::ProgramFor(unsigned bits) {
  Program& slot = effects_[bits];
  if (slot.program) return slot;
  slot.program =
      std::make_unique<GlProgram>(shaderDir_, "post.vert", "effects.frag", context_, Defines(bits));
  GlProgram& p = *slot.program;
  p.Use();
  p.Set("u_image", 0);
  auto at = [&p](const char* name) { return p.Location(name); };
  // In the order of the fields of Uniforms: all are GLint, so a swapped pair would still compile.
  slot.u = {at("u_size"), at("u_swirlAngle"),   at("u_swirlCenter"), at("u_swirlRadius"),
            at("u_time"), at("u_noise"),        at("u_scanlines"),   at("u_bleed"),
            at("u_roll"), at("u_ditherLevels"), at("u_grain"),       at("u_vignette")};
  return slot;
}

int GlEffectsPass::live() const {
  int n = 0;
  for (const auto& [key, slot] : effects_) n += slot.program ? 1 : 0;
  return n;
}

void GlEffectsPass::ReleaseUsedNoLaterThan(unsigned pass) {
  // With pass 10, a program last used in pass 10 goes and one used in pass 11 stays.
  std::erase_if(effects_, [pass](const auto& entry) { return entry.second.pass <= pass; });
}

void GlEffectsPass::Apply(const Effects& effects, const GlTarget& source, const GlSurface& out,
                          float time, unsigned pass, bool beforeUpscale) {
  // Depth testing, blending or culling left on could reject the triangle or mix it with what the
  // target held. DrawWholeTarget turns only the depth test back on.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  out.Bind();
  const ScreenSwirl* swirl = effects.swirl;
  const VhsEffect* vhs = effects.vhs;
  const FilmLook* film = effects.film;
  // Before the scaling up the tape's colour offset is left to the copy (see Upscale).
  const bool bleed = vhs && vhs->bleed != 0 && !beforeUpscale;
  // Dithering takes two levels or more (one would divide by nothing).
  const int levels = film ? std::clamp(film->ditherLevels, 0, 256) : 0;
  // A tape look with bleed and noise gives 2 + 4 + 8 = 14, or 10 before the scaling up; a film
  // look alone gives 16 with 1 dither level and 48 with 4.
  const unsigned bits = (swirl ? kSwirl : 0u) | (vhs ? kTape : 0u) | (bleed ? kBleed : 0u) |
                        (vhs && vhs->noise != 0 ? kNoise : 0u) | (film ? kFilm : 0u) |
                        (levels > 1 ? kDither : 0u);
  Program& program = ProgramFor(bits);
  program.program->Use();
  program.pass = pass;
  const Uniforms& u = program.u;
  glUniform2f(u.size, static_cast<float>(source.width()), static_cast<float>(source.height()));
  glUniform1f(u.time, time);
  if (swirl) {
    glUniform1f(u.swirlAngle, swirl->angle * 3.14159265f / 180.0f);
    glUniform2f(u.swirlCenter, swirl->center.x, swirl->center.y);
    glUniform1f(u.swirlRadius, std::max(swirl->radius, 1e-4f));
  }
  if (vhs) {
    glUniform1f(u.noise, vhs->noise);
    glUniform1f(u.scanlines, Clamp01(vhs->scanlines));
    // Set even when the variant has no BLEED: GL ignores a set at location -1, its answer for a
    // uniform the program lacks.
    glUniform1f(u.bleed, vhs->bleed);
    glUniform1f(u.roll, vhs->roll);
  }
  if (film) {
    glUniform1f(u.ditherLevels, static_cast<float>(levels));
    glUniform1f(u.grain, Clamp01(film->grain));
    glUniform1f(u.vignette, Clamp01(film->vignette));
  }
  // The picture and the output are the same size. On the screen (or a render target) the tape
  // look's offsets of part of a pixel blend two neighbours; before the scaling up, each reads
  // whole picture pixels, which the upscaled picture shows as sharp blocks.
  DrawWholeTarget(source.colorTexture(), beforeUpscale ? GL_NEAREST : GL_LINEAR, emptyVao_.get());
}

GlProgram& GlEffectsPass::UpscaleProgram(bool bleed) {
  std::unique_ptr<GlProgram>& p = upscale_[bleed ? 1 : 0];
  if (!p) {
    p = std::make_unique<GlProgram>(shaderDir_, "post.vert", "upscale.frag", context_,
                                    ShaderDefine("BLEED", bleed));
    p->Use();
    p->Set("u_image", 0);
  }
  return *p;
}

void GlEffectsPass::Upscale(const GlTarget& source, const GlSurface& out, float bleed) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  out.Bind();
  // Only a bleed of exactly 0 picks the variant without the offset; a negative one still takes the
  // other.
  GlProgram& p = UpscaleProgram(bleed != 0);
  p.Use();
  if (bleed != 0) p.Set("u_bleed", bleed);
  DrawWholeTarget(source.colorTexture(), GL_NEAREST, emptyVao_.get());
}

}  // namespace hadal
