/*
 * Gathers stateless helpers for sounds, skeletons and sprites. The four slot functions differ only
 * in exact or partial name and in the alpha they pass; they go through a shared pair of functions
 * that change the skeleton first and its shadow second. The sound helpers build on `playOnce`, and
 * `createSprite` relies on `spriteOrEmpty` for a node it can place without a check.
 */
#include "common/CommonHelpers.h"

#include "app/GameGlobals.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "engine_ext/SkeletonAnimation.h"

namespace {

constexpr const char* kLogTag = "CommonHelpers";
constexpr float kPulseTime = 0.2f;
constexpr float kPulseGrowth = 1.1f;

// Null when the skeleton has no such child; the callers then skip the shadow. The skeleton itself
// must not be null.
engine::SkeletonNode* dropShadowOf(engine::SkeletonNode* skeleton) {
  return skeleton->getChildByTag<engine::SkeletonNode>(SkeletonAnimation::kDropShadowTag);
}

// Reads the whole colour and writes it back with only alpha changed, which keeps the slot's tint.
// An unknown name does nothing.
void setSlotAlpha(engine::SkeletonNode* skeleton, const std::string& name, float alpha) {
  if (engine::Slot* slot = skeleton->findSlot(name)) {
    engine::Color4F color = slot->getColor();
    color.a = alpha;
    slot->setColor(color);
  }
}

void setSlotAlphaContaining(engine::SkeletonNode* skeleton, const std::string& part, float alpha) {
  engine::Skeleton* instance = skeleton->getSkeleton();
  // A node without a skeleton instance has no slots to search.
  if (!instance) return;
  for (engine::Slot* slot : instance->findSlotsContaining(part)) {
    engine::Color4F color = slot->getColor();
    color.a = alpha;
    slot->setColor(color);
  }
}

void setSlotVisible(engine::SkeletonNode* skeleton, const std::string& name, float alpha) {
  if (!skeleton) return;
  setSlotAlpha(skeleton, name, alpha);
  if (engine::SkeletonNode* shadow = dropShadowOf(skeleton)) setSlotAlpha(shadow, name, alpha);
}

void setSlotsVisibleContaining(engine::SkeletonNode* skeleton, const std::string& part, float alpha) {
  if (!skeleton) return;
  setSlotAlphaContaining(skeleton, part, alpha);
  // The shadow's slots are searched separately, since the slot pointers found above belong to the
  // other skeleton instance.
  if (engine::SkeletonNode* shadow = dropShadowOf(skeleton)) setSlotAlphaContaining(shadow, part, alpha);
}

}  // namespace

void TapSound() {
  playOnce("Other button.mp3");
}

unsigned playOnce(const std::string& file) {
  return engine::AudioEngine::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playVoiceLine(unsigned& effectId, const std::string& file) {
  // The old line is stopped before its id is overwritten; afterwards nothing here could name it,
  // and both lines would sound together.
  engine::AudioEngine::instance().stopEffect(effectId);
  effectId = playOnce(file);
}

float GetAnimationDuration(engine::SkeletonNode* skeleton, const std::string& name) {
  // A null skeleton is passed on as null data, leaving that case to the engine function.
  return engine::GetAnimationDuration(skeleton ? skeleton->getSkeletonData() : nullptr, name);
}

void HideSlot(engine::SkeletonNode* skeleton, const std::string& name) {
  setSlotVisible(skeleton, name, 0.0f);
}

void ShowSlot(engine::SkeletonNode* skeleton, const std::string& name) {
  setSlotVisible(skeleton, name, 1.0f);
}

void HideSlotSubStr(engine::SkeletonNode* skeleton, const std::string& part) {
  setSlotsVisibleContaining(skeleton, part, 0.0f);
}

void ShowSlotSubStr(engine::SkeletonNode* skeleton, const std::string& part) {
  setSlotsVisibleContaining(skeleton, part, 1.0f);
}

bool getRunningAnimation(engine::SkeletonNode* skeleton) {
  // The order matters: the node and its animation state are checked before track 0 is asked for
  // its entry.
  return skeleton && skeleton->getState() && skeleton->getCurrent(0);
}

bool CompareRunningAnimation(engine::SkeletonNode* skeleton, const std::string& name) {
  // Rules out a null skeleton and an empty track, so the entry can be dereferenced below.
  if (!getRunningAnimation(skeleton)) return false;
  return skeleton->getCurrent(0)->getAnimation().getName() == name;
}

void ScaleInOutEffectOnce(engine::Node* node) {
  if (!node) return;
  float mean = POSXY();
  // Both targets are absolute: with a mean factor of 0.5 the node goes to 0.55 and back to 0.5 in
  // 0.4 s, whatever scale it had before.
  engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(kPulseTime, mean * kPulseGrowth),
                                                   engine::ScaleTo::create(kPulseTime, mean));
  pulse->setTag(kScaleInOutEffectTag);
  node->runAction(pulse);
}

engine::Sprite* spriteOrEmpty(const std::string& file) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position,
                             int z) {
  // Callers place and show the result without checking it.
  engine::Sprite* sprite = spriteOrEmpty(file);
  sprite->setPosition(position);
  // A null parent fails this cast too, so the sprite keeps scale 1 and the test below deals with
  // it.
  if (dynamic_cast<engine::Layer*>(parent)) sprite->setScale(POSX(), POSY());
  if (!parent) {
    engine::logAssert(kLogTag, "createSprite(\"%s\") without a parent; the sprite is not added",
                      file.c_str());
    return sprite;
  }
  parent->addChild(sprite, z);
  return sprite;
}

void PrintAllAnimation(engine::SkeletonNode* skeleton) {
  engine::SkeletonData* data = skeleton ? skeleton->getSkeletonData() : nullptr;
  // Covers both a null skeleton and one without data.
  if (!data) return;
  for (const engine::Animation& animation : data->getAnimations()) {
    engine::logDebug(kLogTag, "%s,%f", animation.getName().c_str(),
                     static_cast<double>(animation.getDuration()));
  }
}
