#include "baby/BabyAnimation.h"
#include "engine/skeleton/Bone.h"

namespace {

constexpr const char* kMoveKey = "Eye_Rotation_Move";
// The share of the way from an eye's origin to the finger that its image moves.
constexpr float kShift = 0.02f;

// Each eye's bone, slot and image share one name stem.
struct Eye {
  const char* bone;
  const char* image;
  engine::Vec2 BabyAnimation::*origin;
};
constexpr Eye kEyes[] = {
    {"L_EyeBall", "L_EyeBall.png", &BabyAnimation::leftEyeOrigin},
    {"R_EyeBall", "R_EyeBall.png", &BabyAnimation::rightEyeOrigin},
};

}  // namespace

void BabyAnimation::Eye_Rotation_Began() {
  for (const Eye& eye : kEyes) {
    const engine::Bone* bone = skeleton->findBone(eye.bone);
    this->*eye.origin = bone ? engine::Vec2{bone->getWorldX(), bone->getWorldY()} : engine::Vec2{};
  }
  schedule([this](float) { Eye_Rotation_Move(); }, kMoveKey);
}

void BabyAnimation::Eye_Rotation_Move() {
  const engine::Vec2 finger = skeleton->convertToNodeSpace(touchPoint);
  for (const Eye& eye : kEyes) {
    // Without its bone an eye has no origin to measure from: it is not tracked.
    if (!skeleton->findBone(eye.bone)) continue;
    const engine::Vec2& origin = this->*eye.origin;
    skeleton->EyeRotation_setTexture(eye.image, eye.bone, (finger.x - origin.x) * kShift,
                                     (finger.y - origin.y) * kShift);
  }
}

void BabyAnimation::Eye_Rotation_End() {
  unschedule(kMoveKey);
  skeleton->stopAllActions();
  skeleton->clearTracks();
  for (const Eye& eye : kEyes) {
    if (skeleton->findBone(eye.bone)) skeleton->EyeRotation_setTexture(eye.image, eye.bone, 0, 0);
  }
}
