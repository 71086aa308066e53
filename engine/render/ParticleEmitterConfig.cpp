/*
 * Turns the dictionary of a particle property list into an emitter config and derives the emission
 * rate from it. The reader starts from a default config and mostly passes a field's present value
 * as the fallback, so the defaults stay in one place, the struct. ParticleSystem reads the
 * dictionary once at creation, then takes the rate once in its constructor.
 */
#include "engine/render/ParticleEmitterConfig.h"

#include <algorithm>

#include "engine/storage/Value.h"

namespace engine {

namespace {

float number(const Value& dictionary, const char* key, float fallback) {
  return static_cast<float>(dictionary[key].asDouble(fallback));
}

Color4F color(const Value& dictionary, const std::string& prefix, const Color4F& fallback) {
  // The prefix "startColor" leads to the keys "startColorRed", "startColorGreen" and so on.
  // Channels fall back one by one, so a list giving just the red keeps the other three defaults.
  return Color4F{number(dictionary, (prefix + "Red").c_str(), fallback.r),
                 number(dictionary, (prefix + "Green").c_str(), fallback.g),
                 number(dictionary, (prefix + "Blue").c_str(), fallback.b),
                 number(dictionary, (prefix + "Alpha").c_str(), fallback.a)};
}

}  // namespace

float ParticleEmitterConfig::emissionRate() const {
  // 200 particles living 4 seconds give 50 per second, which keeps about 200 alive. A rate of 0
  // makes ParticleSystem::update emit nothing.
  return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0.0f;
}

ParticleEmitterConfig ParticleEmitterConfig::fromDictionary(const Value& d) {
  ParticleEmitterConfig c;
  c.mode = d["emitterType"].asInt(0) == 1 ? Mode::Radius : Mode::Gravity;
  // Clamped as a 64-bit value before the cast, so 5000000000 becomes 100000 instead of wrapping in
  // an int. The bound also limits what ParticleSystem reserves up front.
  c.maxParticles = static_cast<int>(std::clamp<int64_t>(d["maxParticles"].asInt(0), 0, 100000));
  c.duration = number(d, "duration", c.duration);
  c.angle = number(d, "angle", c.angle);
  c.angleVariance = number(d, "angleVariance", c.angleVariance);
  c.lifespan = number(d, "particleLifespan", c.lifespan);
  c.lifespanVariance = number(d, "particleLifespanVariance", c.lifespanVariance);
  c.startSize = std::max(0.0f, number(d, "startParticleSize", c.startSize));
  c.startSizeVariance = number(d, "startParticleSizeVariance", c.startSizeVariance);
  // Not clamped, unlike the start size: -1 must survive, because emitParticle compares with it to
  // keep a particle's size constant.
  c.finishSize = number(d, "finishParticleSize", c.finishSize);
  c.finishSizeVariance = number(d, "finishParticleSizeVariance", c.finishSizeVariance);
  c.startColor = color(d, "startColor", c.startColor);
  c.startColorVariance = color(d, "startColorVariance", c.startColorVariance);
  c.finishColor = color(d, "finishColor", c.finishColor);
  c.finishColorVariance = color(d, "finishColorVariance", c.finishColorVariance);
  c.rotationStart = number(d, "rotationStart", c.rotationStart);
  c.rotationStartVariance = number(d, "rotationStartVariance", c.rotationStartVariance);
  c.rotationEnd = number(d, "rotationEnd", c.rotationEnd);
  c.rotationEndVariance = number(d, "rotationEndVariance", c.rotationEndVariance);
  c.sourcePositionVariance =
      Vec2{number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0)};
  c.gravity = Vec2{number(d, "gravityx", 0), number(d, "gravityy", 0)};
  c.speed = number(d, "speed", c.speed);
  c.speedVariance = number(d, "speedVariance", c.speedVariance);
  c.radialAcceleration = number(d, "radialAcceleration", c.radialAcceleration);
  c.radialAccelerationVariance = number(d, "radialAccelVariance", c.radialAccelerationVariance);
  c.tangentialAcceleration = number(d, "tangentialAcceleration", c.tangentialAcceleration);
  c.tangentialAccelerationVariance = number(d, "tangentialAccelVariance", c.tangentialAccelerationVariance);
  c.maxRadius = number(d, "maxRadius", c.maxRadius);
  c.maxRadiusVariance = number(d, "maxRadiusVariance", c.maxRadiusVariance);
  c.minRadius = number(d, "minRadius", c.minRadius);
  c.minRadiusVariance = number(d, "minRadiusVariance", c.minRadiusVariance);
  c.rotatePerSecond = number(d, "rotatePerSecond", c.rotatePerSecond);
  c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance", c.rotatePerSecondVariance);
  c.textureFileName = d["textureFileName"].asString();
  // The image may be given as text or as binary data; just its presence is recorded, for the
  // message in loadTexture.
  c.hasEmbeddedImage = !d["textureImageData"].asString().empty() || !d["textureImageData"].asData().empty();
  c.blend = d["blendFuncDestination"].asInt(771) == 1 ? BlendMode::Additive : BlendMode::Alpha;
  return c;
}

}  // namespace engine
