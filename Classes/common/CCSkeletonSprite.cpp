/*
 * Keeps a sprite in step with one skeleton bone. Creation loads the image, binds the skeleton,
 * starts a repeating timer and then adds the sprite to the skeleton node. Attaching looks the bone
 * up by name and caches the pointer, and each timer tick copies the bone's pose plus the offsets.
 * The skeleton must be bound before any attach call, since the lookup goes through it.
 */
#include "common/CCSkeletonSprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr const char* kLogTag = "CCSkeletonSprite";
const std::string kFollowKey = "CCSkeletonSprite.follow";
}  // namespace

CCSkeletonSprite* CCSkeletonSprite::create(const std::string& file, engine::SkeletonNode* skeleton) {
  auto* sprite = new CCSkeletonSprite();
  if (!sprite->initWithFile(file, skeleton)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  // Reached only after a successful init, which has already refused a null skeleton.
  skeleton->addChild(sprite, 0);
  return sprite;
}

CCSkeletonSprite* CCSkeletonSprite::create(const std::string& file, const engine::Rect& rect,
                                           engine::SkeletonNode* skeleton) {
  auto* sprite = new CCSkeletonSprite();
  if (!sprite->initWithFile(file, rect, skeleton)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  skeleton->addChild(sprite, 0);
  return sprite;
}

CCSkeletonSprite::~CCSkeletonSprite() = default;

bool CCSkeletonSprite::initWithFile(const std::string& file, engine::SkeletonNode* skeleton) {
  if (file.empty()) {
    engine::logAssert(kLogTag, "Invalid filename for sprite");
    return false;
  }
  engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
  // The texture is tested first, so a failed load never binds the skeleton or starts the follow
  // timer.
  if (!texture || !bindSkeleton(skeleton)) return false;
  setTexture(texture);
  return true;
}

bool CCSkeletonSprite::initWithFile(const std::string& file, const engine::Rect& rect,
                                    engine::SkeletonNode* skeleton) {
  engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
  if (!texture || !bindSkeleton(skeleton)) return false;
  setTexture(texture);
  setTextureRect(rect);
  return true;
}

bool CCSkeletonSprite::bindSkeleton(engine::SkeletonNode* skeleton) {
  if (!skeleton) {
    engine::logAssert(kLogTag, "no skeleton node to attach the sprite to");
    return false;
  }
  skeleton_ = skeleton;
  // A per-frame update would run in scheduling order, before the skeleton's
  // own update whenever that was scheduled later (a re-scheduled skeleton),
  // and so show the previous frame's pose. Timers run after every update.
  schedule([this](float dt) { update(dt); }, kFollowKey, 0.0f);
  return true;
}

void CCSkeletonSprite::attach(const std::string& bone) {
  // The lookup happens once, here; later frames use the cached pointer. A failed lookup also drops
  // any earlier bone, since the null overwrites it.
  bone_ = skeleton_->findBone(bone);
  if (!bone_) {
    engine::logAssert(kLogTag, "Argument must be non-NULL, Can not find Bone");
    boneName_.clear();
    return;
  }
  boneName_ = bone;
}

void CCSkeletonSprite::AttachBone(const std::string& bone) {
  attach(bone);
}

// The offset is stored even when the bone is not found, and so applies to a later successful
// attach.
void CCSkeletonSprite::AttachBone(const std::string& bone, float x, float y) {
  attach(bone);
  SetOffsetPosition(x, y);
}

void CCSkeletonSprite::AttachBone(const std::string& bone, float x, float y, float scaleX, float scaleY,
                                  float rotation) {
  attach(bone);
  SetOffsetPosition(x, y);
  SetOffsetScaleX(scaleX);
  SetOffsetScaleY(scaleY);
  SetOffsetRotation(rotation);
}

void CCSkeletonSprite::SetOffsetPosition(float x, float y) {
  offsetX_ = x;
  offsetY_ = y;
}

void CCSkeletonSprite::ExcludedAnimationInList(const std::string& name) {
  if (!skeleton_ || !skeleton_->getSkeletonData() || !skeleton_->getSkeletonData()->findAnimation(name)) {
    engine::logAssert(kLogTag, "Invalid Animation Name");
  }
  excludedAnimations_.push_back(name);
}

void CCSkeletonSprite::update(float) {
  // The skeleton is not retained: it is sure to outlive the sprite, and so
  // to hold the bone, only while the sprite is its child.
  if (!bone_ || getParent() != skeleton_) return;
  // Each switch guards its own property, so one that is off leaves that property to whatever else
  // sets it. For example, a bone with world scales x 1 and y 2 and scale offsets x 0.5 and y 0
  // gives the sprite x scale 2 and y scale 1.5.
  if (followScaling_) {
    setScaleX(bone_->getWorldScaleY() + offsetScaleY_);
    setScaleY(bone_->getWorldScaleX() + offsetScaleX_);
  }
  // The bone's angle is subtracted: an offset of 90 with the bone at 30 gives 60, and the sprite's
  // value falls as the bone's rises.
  if (followRotation_) setRotation(offsetRotation_ - bone_->getRotation());
  if (followPosition_) setPosition(bone_->getWorldX() + offsetX_, bone_->getWorldY() + offsetY_);
}
