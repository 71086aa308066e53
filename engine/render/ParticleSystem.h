#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/ParticleEmitterConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that emits and animates particles, configured by a particle
/// property list (see ParticleEmitterConfig for the keys).
///
/// A new system is active: from the frame after it enters the running scene
/// its per-frame update emits maxParticles / lifespan particles per second
/// (never more than maxParticles alive) until `duration` has passed (for
/// ever with -1), and moves every particle; particles die at the end of
/// their life. Particles start at the node's origin (plus the source
/// variance) and then move freely: moving the node later moves the source
/// of new particles, not the ones already out. The node's scale and
/// rotation apply to the whole system. Each particle is a square of its
/// size, turned by its spin, tinted with its colour times the node's colour
/// and displayed opacity.
///
/// Randomness: the system takes one value from the engine's random source
/// (`arc4random`) when it is created and seeds its own generator with it, so
/// a given seed gives the same particles, and emitting never takes further
/// values from the game's sequence (tests that queue exact values must allow
/// for that one value per system created).
class ParticleSystem : public Node {
 public:
  /// A system read from particle property list `plistFile` (through
  /// FileUtils); its texture file is looked up next to the list first, then
  /// as given; it must be a relative name of the package (an absolute one
  /// is refused). Null (logged) when the list cannot be read or is not a
  /// dictionary. A missing or refused texture is logged; the system then
  /// runs but draws nothing.
  static ParticleSystem* create(const std::string& plistFile);
  /// A system with `config`, loading its texture file as given (a relative
  /// name of the package, as for `create`).
  static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config);

  /// Starts again: drops every particle and emits from now, for the whole
  /// duration.
  void resetSystem();
  /// Stops emitting; live particles run to the end of their life.
  void stopSystem();
  /// True while emitting.
  bool isActive() const { return active_; }
  /// Particles alive now.
  size_t getParticleCount() const { return particles_.size(); }
  /// The most particles alive at once.
  int getTotalParticles() const { return config_.maxParticles; }
  /// Particles emitted per second.
  float getEmissionRate() const { return emissionRate_; }
  /// Seconds of emission; negative for ever.
  float getDuration() const { return config_.duration; }
  void setDuration(float seconds) { config_.duration = seconds; }
  /// When set, the system removes itself from its parent once it has
  /// stopped and its last particle died.
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }

  /// The particle image (retained); null draws nothing.
  void setTexture(Texture* texture) { texture_ = texture; }
  Texture* getTexture() const { return texture_.get(); }
  /// How particles combine with what is under them.
  void setBlendMode(BlendMode blend) { config_.blend = blend; }
  BlendMode getBlendMode() const { return config_.blend; }
  /// The emitter parameters in use.
  const ParticleEmitterConfig& getConfig() const { return config_; }

  /// Emits and moves particles (the per-frame update; dt in seconds).
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  ParticleSystem(const ParticleEmitterConfig& config, Texture* texture);

 private:
  struct Particle {
    Vec2 position;  // node space, relative to the origin at emission
    Vec2 origin;    // parent-space position of the node's origin at emission
    Vec2 velocity;
    float radialAcceleration, tangentialAcceleration;
    float angle, degreesPerSecond, radius, deltaRadius;  // radius mode (radians)
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive;
  };

  float randomMinus1To1();
  void emitParticle();
  void advance(Particle& p, float dt);

  ParticleEmitterConfig config_;
  RefPtr<Texture> texture_;
  std::mt19937 generator_;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
};

}  // namespace engine
