#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

/// The text of particle list `entry`: a property-list dictionary holding the
/// entry's emitter keys over the defaults (a gravity emitter, additive
/// blending: source 770, destination 1), keys sorted, then `textureFileName`.
std::string particleListText(const ParticleEntry& entry);

}  // namespace assetgen
