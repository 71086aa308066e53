/*
 * Simulates and draws a particle emitter. Creation reads the config, finds the texture and
 * schedules the per-frame update; each update emits what is due, then ages and moves the live
 * particles and drops the dead ones. A particle gets its random values once, in emitParticle, as
 * start values and per-second steps, so advance needs no randomness. draw turns the particle list
 * into one batch of triangles and leaves the simulation untouched.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/Value.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

Texture* loadTexture(const ParticleEmitterConfig& config, const std::string& listDirectory) {
  const std::string& name = config.textureFileName;
  if (name.empty()) {
    if (config.hasEmbeddedImage) {
      logDebug(kTag, "the particle list embeds its image, which is not read; give it a textureFileName");
    }
    // A null texture is no failure here: the system still emits and ages particles, and draw
    // returns early.
    return nullptr;
  }
  // The name comes from the list: it must name a file of the package.
  if (FileUtils::nameInPackage("", name).empty()) {
    logAssert(kTag, "particle image \"%s\" is not a file of the package; the particles are not drawn",
              name.c_str());
    return nullptr;
  }
  // A file beside the list wins over the same name taken as given, but just when it exists;
  // otherwise the plain name goes to the texture cache.
  std::string beside = FileUtils::nameInPackage(listDirectory, name);
  bool useBeside = !listDirectory.empty() && !beside.empty() && FileUtils::instance().isFileExist(beside);
  Texture* texture = TextureCache::getInstance().addImage(useBeside ? beside : name);
  if (!texture)
    logDebug(kTag, "particle image \"%s\" cannot be loaded; the particles are not drawn", name.c_str());
  return texture;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  Value list = loadPropertyListFile(plistFile);
  if (list.isNull()) return nullptr;  // the loader logged why
  if (list.type() != Value::Type::Dict) {
    logDebug(kTag, "\"%s\" is not a particle list (its top level is not a dictionary)", plistFile.c_str());
    return nullptr;
  }
  ParticleEmitterConfig config = ParticleEmitterConfig::fromDictionary(list);
  // The slash is kept: "fx/fire.plist" gives "fx/", and a name without a slash gives an empty
  // directory, which turns off the lookup beside the list.
  size_t slash = plistFile.rfind('/');
  std::string directory = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
  return autoreleased(new ParticleSystem(config, loadTexture(config, directory)));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config) {
  return autoreleased(new ParticleSystem(config, loadTexture(config, "")));
}

ParticleSystem::ParticleSystem(const ParticleEmitterConfig& config, Texture* texture)
    : config_(config),
      texture_(texture),
      generator_(engine::arc4random()),
      emissionRate_(config.emissionRate()) {
  // update never lets the count pass maxParticles, so with this reserve push_back does not have to
  // reallocate while emitting.
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
  scheduleUpdate();
}

// Returns a value from -1 up to just below 1: the 24-bit number 0 gives -1, 8388608 gives 0 and
// 16777215 gives 1 - 2^-23. Each call advances the generator, so adding, removing or reordering
// calls changes the particles a given seed produces.
float ParticleSystem::randomMinus1To1() {
  // 24 random bits: exact in a float, and the same on every platform.
  return static_cast<float>(generator_() >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// The generator is not seeded again, so a restarted system continues its random sequence rather
// than replaying the first run.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// Clearing active_ ends just the emission part of update; the ageing loop goes on until the list
// is empty.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = config_.duration;
  emitCounter_ = 0;
}

void ParticleSystem::emitParticle() {
  const ParticleEmitterConfig& c = config_;
  // Value initialisation zeroes the fields of the mode that is not in use.
  Particle p{};
  p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * randomMinus1To1());
  p.position =
      Vec2{c.sourcePositionVariance.x * randomMinus1To1(), c.sourcePositionVariance.y * randomMinus1To1()};
  // Remembered in the parent's space so that draw can hold the particle in place when the node
  // moves later.
  p.origin = getNodeToParentTransform().apply(Vec2::ZERO);

  auto vary = [this](float value, float variance) { return value + variance * randomMinus1To1(); };
  Color4F start{clamp01(vary(c.startColor.r, c.startColorVariance.r)),
                clamp01(vary(c.startColor.g, c.startColorVariance.g)),
                clamp01(vary(c.startColor.b, c.startColorVariance.b)),
                clamp01(vary(c.startColor.a, c.startColorVariance.a))};
  Color4F end{clamp01(vary(c.finishColor.r, c.finishColorVariance.r)),
              clamp01(vary(c.finishColor.g, c.finishColorVariance.g)),
              clamp01(vary(c.finishColor.b, c.finishColorVariance.b)),
              clamp01(vary(c.finishColor.a, c.finishColorVariance.a))};
  // A particle that lives no time never shows its changes; any step works.
  float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
  p.color = start;
  // Steps are per second of this particle's own life: red going from 1 to 0 over 2 seconds gives
  // -0.5. Both ends are clamped first, so the step leads to a colour that can be reached.
  p.deltaColor = Color4F{(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                         (end.a - start.a) / life};

  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  // With -1 the finish size takes no random value, so this choice also shifts the values drawn
  // after it.
  p.deltaSize =
      c.finishSize == -1 ? 0 : (std::max(0.0f, vary(c.finishSize, c.finishSizeVariance)) - p.size) / life;
  p.rotation = vary(c.rotationStart, c.rotationStartVariance);
  p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / life;

  float angle = degreesToRadians(vary(c.angle, c.angleVariance));
  if (c.mode == ParticleEmitterConfig::Mode::Gravity) {
    float speed = vary(c.speed, c.speedVariance);
    p.velocity = Vec2{std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
  } else {
    float startRadius = vary(c.maxRadius, c.maxRadiusVariance);
    float endRadius = vary(c.minRadius, c.minRadiusVariance);
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / life;
    p.angle = angle;
    // Stored in radians per second, since advance adds it to an angle that goes straight into cos
    // and sin.
    p.degreesPerSecond = degreesToRadians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) {
  if (config_.mode == ParticleEmitterConfig::Mode::Gravity) {
    Vec2 radial;
    float distance = p.position.length();
    // A particle exactly at its source has no direction; the test avoids dividing by zero.
    if (distance > 0) radial = p.position / distance;
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 tangential{-radial.y, radial.x};
    Vec2 acceleration =
        radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
    // Velocity changes before position, so this step already moves with the new velocity.
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    // The signs put angle 0 on the left of the source: radius 10 gives (-10, 0).
    p.position = Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  }
  p.color = Color4F{clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                    clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  size_t capacity = static_cast<size_t>(config_.maxParticles);
  if (active_ && emissionRate_ > 0) {
    float interval = 1.0f / emissionRate_;
    // Time is saved up just while there is room, so a full system does not build up a backlog to
    // release in a burst. At 50 per second the interval is 0.02: a step of 0.05 emits two
    // particles and carries 0.01 over.
    if (particles_.size() < capacity) emitCounter_ += dt;
    while (particles_.size() < capacity && emitCounter_ >= interval) {
      emitParticle();
      emitCounter_ -= interval;
    }
    elapsed_ += dt;
    // Checked after emitting, so the step that reaches the duration still emits; a duration of 0
    // gives one emitting step.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      advance(p, dt);
      ++i;
    } else {
      // The last particle fills the gap and i stays put, so the moved one is handled next. This
      // avoids shifting the list but changes the drawing order.
      p = particles_.back();
      particles_.pop_back();
    }
  }
  // Kept as the last statement, because leaving the parent may release this object.
  if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  if (!texture_ || particles_.empty()) return;
  // Particles stay where they were emitted: undo the node's move since.
  AffineTransform toNode = getNodeToParentTransform().inverse();
  Color4F tint = Color4F::fromColor3B(getColor());
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    // If the node has moved 10 to the right since emission, the stored origin maps to 10 further
    // left in node space, which cancels the move.
    Vec2 centre = p.position + toNode.apply(p.origin);
    float half = p.size / 2;
    float r = degreesToRadians(p.rotation);
    float c = std::cos(r), s = std::sin(r);
    Color4F color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * displayedOpacity};
    // Each row holds the corner's x and y signs, then its texture coordinates; v is 1 at the
    // bottom because it runs downwards.
    static constexpr float kCorners[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
    int base = static_cast<int>(vertices_.size());
    for (const auto& k : kCorners) {
      float dx = k[0] * half, dy = k[1] * half;
      // Clockwise spin with y up, like a node's rotation.
      Vec2 corner{centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
      vertices_.push_back(Vertex{world.apply(corner), color, Vec2{k[2], k[3]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; the second particle, with base
    // 4, gets 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                         config_.blend);
}

}  // namespace engine
