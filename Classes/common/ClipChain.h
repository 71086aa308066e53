#pragma once

// Scripted clip chains: a scene that scripts a skeleton queues a whole chain
// of clips on track 0 at once, each not looped and with no extra delay, so
// each starts when the one before ends, and runs beside it one action
// sequence of sound steps, each lasting exactly its clip. A scene notices
// the end of a clip by looking at track 0 once per frame. Game thread only.

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"

/// One clip of a chain: the animation and the sound that plays for exactly
/// the animation's length ("" for a silent clip).
struct ChainClip {
  std::string animation;
  std::string sound;
};

/// Queues `clips` on track 0 of `skeleton` behind the entries there and
/// runs on `runner` (the skeleton when null) one sequence with one step per
/// clip: `CCSoundAction(sound, GetAnimationDuration(skeleton, animation),
/// 0)`, or a delay of that length for a silent clip. A clip the skeleton
/// lacks is not queued (the skeleton logs it) and its step lasts 0 s, so
/// the chain goes on. Returns the chain's length in seconds (0 and nothing
/// run for no clips or a null skeleton).
float playClipChain(engine::SkeletonNode* skeleton, const std::vector<ChainClip>& clips,
                    engine::Node* runner = nullptr);
