// A particle effect: the extinguisher's spray, steam, fire, blood, the marine snow outside.
// Particles leave the object along its forward axis within a cone, live `lifetime` seconds,
// change size from `startSize` to `endSize` and take their colour from `colorOverLife`. With a
// `boxSize` they start anywhere in that box about the object instead (in its own axes), which
// fills a volume, as drifting snow does. The simulation runs in the frame step, so a headless
// run keeps the same state a window would draw; it moves in the world, so particles stay where
// they are while the object moves on. Each emitter draws its own random numbers from `seed`.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/render/Gradient.h"
#include "platform/render/Texture.h"

namespace hadal {

struct Particle {
  Vec3 position{};
  Vec3 velocity{};
  float age = 0;
  float lifetime = 1;
};

class ParticleEmitter : public Component {
  HADAL_COMPONENT(ParticleEmitter)
 public:
  bool playOnAwake = false;
  bool looping = true;
  float duration = 1;  // seconds of emission when not looping
  float rate = 30;     // particles a second
  int burst = 0;       // particles at once on Play
  float lifetime = 1;
  float speed = 1;
  float spread = 15;  // half angle of the cone, degrees
  float startSize = 0.1f;
  float endSize = 0.3f;
  Vec3 gravity{};
  Gradient colorOverLife;
  int maxParticles = 400;
  std::string blend = "additive";  // "additive" or "transparent"
  Texture texture;                 // empty: a soft round dot
  Vec3 boxSize{};                  // all 0: particles start at the object's position
  // With `playOnAwake`, every time the object is switched on the effect starts as if it had
  // been running for a whole `lifetime` already, so a camera switched on sees it full at once.
  bool prewarm = false;
  // The generator's seed; setting it starts the sequence again from there.
  void SetSeed(unsigned seed);
  unsigned seed() const { return seed_; }

  void Play();
  // Stops emitting; the particles in flight live out their lives.
  void Stop();
  // Stops and removes every particle.
  void Clear();
  bool isPlaying() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float SizeAt(const Particle& p) const;
  Color ColorAt(const Particle& p) const;

  void OnEnable() override;
  void OnFrame() override;
  static void Declare(Declaration<ParticleEmitter>& d);

 private:
  void Emit(int count);
  void Simulate(float dt);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool awoken_ = false;
  float emitted_ = 0;   // fractional particles owed by the rate
  float playTime_ = 0;  // seconds since Play
  // Its own generator, so that particles never move the game's seeded random sequence.
  unsigned seed_ = 12345;
  std::minstd_rand random_{12345};
};

}  // namespace hadal
