/*
 * Simulates particles from birth to removal and declares the settings that shape them. Play resets
 * the clock and the fractional count, then releases the burst; after that each frame's Simulate
 * moves the living particles, removes the expired and emits new ones while emission is on. Every
 * random draw comes from one generator, so results depend on the seed and on the order and size of
 * the steps.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(ParticleEmitter);

// Living particles are kept, so playing again adds a second burst beside them, up to maxParticles.
void ParticleEmitter::Play() {
  emitting_ = true;
  playTime_ = 0;
  emitted_ = 0;
  Emit(burst);
}

void ParticleEmitter::Stop() {
  // Particles already out live on, because Simulate moves and ages them before it looks at this
  // flag.
  emitting_ = false;
}

void ParticleEmitter::Clear() {
  emitting_ = false;
  particles_.clear();
}

float ParticleEmitter::SizeAt(const Particle& p) const {
  // The lower bound on the lifetime avoids a division by zero. At age 0.5 of a lifetime of 2, the
  // size is a quarter of the way from startSize to endSize.
  return LerpF(startSize, endSize, Clamp01(p.age / std::max(p.lifetime, 1e-4f)));
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
  return colorOverLife.Evaluate(Clamp01(p.age / std::max(p.lifetime, 1e-4f)));
}

void ParticleEmitter::SetSeed(unsigned seed) {
  seed_ = seed;
  random_.seed(seed);
}

void ParticleEmitter::OnEnable() {
  // Prewarming happens on every enable, and the Clear keeps repeated enables from piling up
  // particles. Without prewarm, only the first enable starts play; later ones leave the emission
  // state as it was.
  if (playOnAwake && prewarm) {
    // What a whole lifetime of emission leaves, in steps of a tenth of a second (the longest
    // lived particles then have a tenth of a second to go, not one frame).
    Clear();
    Play();
    // The factor 1.15 is the longest lifetime Emit can draw, so the two must change together. A
    // lifetime of 2 runs 2.3 seconds; the cap of 60 bounds the work to about 600 steps.
    const float run = std::min(std::max(lifetime, 0.0f) * 1.15f, 60.0f);
    for (float t = 0; t < run; t += 0.1f) Simulate(0.1f);
  } else if (playOnAwake && !awoken_) {
    Play();
  }
  awoken_ = true;
}

void ParticleEmitter::OnFrame() {
  Simulate(world().time().deltaTime());
}

void ParticleEmitter::Emit(int count) {
  const Vec3 origin = transform().position();
  const Vec3 forward = transform().forward();
  const Vec3 right = transform().right();
  const Vec3 up = transform().up();
  // spread is measured from the forward axis, not across the cone: 0 sends everything straight
  // ahead, 90 fills a half sphere and 180 the whole sphere.
  const float cosSpread = std::cos(Clamp(spread, 0, 180) * 3.14159265f / 180.0f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const bool box = boxSize.x > 0 || boxSize.y > 0 || boxSize.z > 0;
  // Particles that do not fit under maxParticles are dropped, not postponed, since Simulate has
  // already taken them off its count.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction spread evenly over the cone's cap.
    const float cosTheta = LerpF(1.0f, cosSpread, unit(random_));
    // Drawing the cosine rather than the angle gives the even spread, as a cap's area grows in
    // step with 1 - cos. The lower bound stops rounding from passing a negative number to the
    // root.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = unit(random_) * 6.2831853f;
    const Vec3 dir =
        forward * cosTheta + right * (sinTheta * std::cos(phi)) + up * (sinTheta * std::sin(phi));
    Particle p;
    p.position = origin;
    if (box) {
      // Offsets follow the emitter's own axes and are centred on it, so a boxSize.x of 4 reaches
      // from -2 to 2 along right.
      p.position += right * (boxSize.x * (unit(random_) - 0.5f)) +
                    up * (boxSize.y * (unit(random_) - 0.5f)) +
                    forward * (boxSize.z * (unit(random_) - 0.5f));
    }
    // A speed of 10 gives 8 to 12, and in the next line a lifetime of 2 gives 1.7 to 2.3.
    p.velocity = dir * (speed * LerpF(0.8f, 1.2f, unit(random_)));
    p.lifetime = lifetime * LerpF(0.85f, 1.15f, unit(random_));
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so each move already includes this step's gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the expired before emitting frees their room under maxParticles in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  playTime_ += dt;
  // The fraction carries over between steps. At a rate of 25 and steps of 0.1, the first emits 2
  // and keeps 0.5, and the second emits 3.
  emitted_ += std::max(rate, 0.0f) * dt;
  const int n = static_cast<int>(emitted_);
  emitted_ -= static_cast<float>(n);
  Emit(n);
  // Testing the duration after Emit lets the step that reaches the end still emit its share.
  if (!looping && playTime_ >= duration) emitting_ = false;
}

void ParticleEmitter::Declare(Declaration<ParticleEmitter>& d) {
  d.property<bool>(
       "enabled", [](const ParticleEmitter& e) { return e.enabled(); },
       [](ParticleEmitter& e, bool on) { e.setEnabled(on); })
      .field("playOnAwake", &ParticleEmitter::playOnAwake)
      .field("looping", &ParticleEmitter::looping)
      .field("duration", &ParticleEmitter::duration)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("spread", &ParticleEmitter::spread)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("gravity", &ParticleEmitter::gravity)
      .field("colorOverLife", &ParticleEmitter::colorOverLife)
      .property<int>(
          "maxParticles", [](const ParticleEmitter& e) { return e.maxParticles; },
          [](ParticleEmitter& e, int n) {
            // Lowering the limit removes no living particles; it only holds back new ones until
            // enough have expired.
            if (n < 0 || n > 100000) throw FieldError("maxParticles is 0 to 100000");
            e.maxParticles = n;
          })
      .property<std::string>(
          "blend", [](const ParticleEmitter& e) { return e.blend; },
          [](ParticleEmitter& e, std::string b) {
            if (b != "additive" && b != "transparent")
              throw FieldError("a particle blend is \"additive\" or \"transparent\"");
            e.blend = std::move(b);
          })
      .field("texture", &ParticleEmitter::texture)
      .property<Vec3>(
          "boxSize", [](const ParticleEmitter& e) { return e.boxSize; },
          [](ParticleEmitter& e, Vec3 size) {
            // Stating the valid range and negating it also rejects NaN, for which every comparison
            // is false.
            if (!(size.x >= 0 && size.y >= 0 && size.z >= 0 && size.x <= 1000 && size.y <= 1000 &&
                  size.z <= 1000))
              throw FieldError("a particle box is 0 to 1000 units a side");
            e.boxSize = size;
          })
      .field("prewarm", &ParticleEmitter::prewarm)
      .property<int>(
          "seed", [](const ParticleEmitter& e) { return static_cast<int>(e.seed()); },
          [](ParticleEmitter& e, int seed) {
            if (seed < 1) throw FieldError("a particle seed is a positive number");
            e.SetSeed(static_cast<unsigned>(seed));
          })
      .property<bool>("isPlaying", [](const ParticleEmitter& e) { return e.isPlaying(); })
      .property<int>("particleCount", [](const ParticleEmitter& e) { return e.particleCount(); })
      .operation("Play", &ParticleEmitter::Play)
      .operation("Stop", &ParticleEmitter::Stop)
      .operation("Clear", &ParticleEmitter::Clear);
}

}  // namespace hadal
