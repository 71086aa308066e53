#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Value;

/// The parameters of a particle emitter, as particle property lists give
/// them. Angles are in degrees (emission angle counter-clockwise from +x,
/// spin clockwise), times in seconds, sizes, positions and speeds in points
/// (per second, per second squared), colours 0..1. Each `...Variance` widens
/// its value to value ± variance, drawn uniformly per particle.
struct ParticleEmitterConfig {
  enum class Mode {
    Gravity,  ///< particles fly out and fall under gravity and accelerations
    Radius,   ///< particles circle the source while their radius changes
  };

  Mode mode = Mode::Gravity;
  int maxParticles = 0;
  /// Seconds the emitter emits; negative (-1) for ever.
  float duration = -1;
  float angle = 0, angleVariance = 0;
  float lifespan = 0, lifespanVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  /// -1: every particle keeps its start size.
  float finishSize = -1, finishSizeVariance = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  /// Half-extent of the area particles start in, around the node's origin.
  Vec2 sourcePositionVariance;

  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

  // Radius mode: particles start at maxRadius and end at minRadius.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  /// Degrees per second around the source.
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  /// The particle image (through the TextureCache); empty for none.
  std::string textureFileName;
  /// True when the list embeds image data (not read: logged when no file
  /// name is given).
  bool hasEmbeddedImage = false;
  /// Additive when the list's destination blend factor is GL_ONE (1), as in
  /// 770/1 (source alpha, one); alpha blending otherwise.
  BlendMode blend = BlendMode::Alpha;

  /// Particles per second: maxParticles / lifespan (0 when lifespan <= 0).
  float emissionRate() const;

  /// Reads a particle list's dictionary (keys as in the files: maxParticles,
  /// duration, emitterType, angle, angleVariance, speed, speedVariance,
  /// particleLifespan, particleLifespanVariance, startParticleSize,
  /// startParticleSizeVariance, finishParticleSize,
  /// finishParticleSizeVariance, startColorRed/Green/Blue/Alpha,
  /// startColorVarianceRed/..., finishColorRed/..., finishColorVarianceRed/...,
  /// rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance,
  /// gravityx, gravityy, radialAcceleration, radialAccelVariance,
  /// tangentialAcceleration, tangentialAccelVariance, sourcePositionVariancex,
  /// sourcePositionVariancey, maxRadius, maxRadiusVariance, minRadius,
  /// minRadiusVariance, rotatePerSecond, rotatePerSecondVariance,
  /// textureFileName, textureImageData, blendFuncDestination). Missing keys keep the defaults above; numbers
  /// may be integers or reals. Negative counts and sizes are clamped to 0.
  static ParticleEmitterConfig fromDictionary(const Value& dictionary);
};

}  // namespace engine
