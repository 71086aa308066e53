/*
 * Builds two parallel timelines from one clip list, animations on the skeleton and timed steps on
 * the runner, which stay in step because both use the clip's own length.
 */
#include "common/ClipChain.h"

#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"

float playClipChain(engine::SkeletonNode* skeleton, const std::vector<ChainClip>& clips,
                    engine::Node* runner) {
  if (!skeleton || clips.empty()) return 0;
  std::vector<engine::Action*> steps;
  steps.reserve(clips.size());
  float total = 0;
  for (const ChainClip& clip : clips) {
    skeleton->addAnimation(0, clip.animation, false, 0);
    const float length = GetAnimationDuration(skeleton, clip.animation);
    total += length;
    // The cast gives both branches one pointer type, as the two action classes do not convert to
    // each other.
    steps.push_back(clip.sound.empty() ? static_cast<engine::Action*>(engine::DelayTime::create(length))
                                       : CCSoundAction::create(clip.sound, length, 0));
  }
  (runner ? runner : skeleton)->runAction(engine::Sequence::create(steps));
  return total;
}
