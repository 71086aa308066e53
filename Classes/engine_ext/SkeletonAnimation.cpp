/*
 * Loads skeleton nodes through a table shared by the whole process, so an atlas registered once
 * can serve later nodes. A load first makes sure the table is prepared for the run, then looks the
 * atlas up; on a miss it reads the files, registers the result and builds from it. Stored keys
 * name the slot, and the table entry confirms what this process holds there. The other methods
 * repeat animation calls on a shadow child and place image quads over slots, working on the
 * skeleton that the load built.
 */
#include "engine_ext/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/Slot.h"
#include "engine/storage/KeyValueStore.h"

using engine::KeyValueStore;
using engine::RefPtr;

std::array<SkeletonDataSlot, kSkeletonDataSlotCount> mydata;

namespace {

constexpr const char* kLogTag = "SkeletonAnimation";
constexpr int kFirstRegistryNumber = 1000;
// One past the last registry number: one name per slot 1 to 199.
constexpr int kRegistryEnd = kFirstRegistryNumber + kSkeletonDataSlotCount - 1;
// Slot 199 is never prepared with empty data, but it may still be given out.
constexpr int kLastPreparedSlot = 198;

std::string flagKey(const std::string& atlasFile) {
  return "SpineDataFlag_" + atlasFile;
}
std::string indexKey(const std::string& atlasFile) {
  return "SpineDataIndexNumber_" + atlasFile;
}

void setBool(KeyValueStore& store, std::string_view key, bool value) {
  store.setBoolForKey(key, value);
  store.flush();
}
void setInt(KeyValueStore& store, std::string_view key, int value) {
  store.setIntegerForKey(key, value);
  store.flush();
}

// Gives the run a fresh table and starts both counters over. Replacing an entry drops the cache's
// references and its atlas name, so `cachedData` finds nothing until `registerData` fills slots
// again.
void prepareTableForRun(KeyValueStore& store) {
  for (int slot = 1; slot < kSkeletonDataSlotCount; ++slot) {
    mydata[slot] = SkeletonDataSlot{};
    if (slot <= kLastPreparedSlot) mydata[slot].data = engine::SkeletonData::create();
  }
  setInt(store, "SpineIndex", 1);
  // Keeps the next node's `initialize` from wiping the table while the run is using it.
  setBool(store, "IsAppOpenFirsTime_Spine", true);
  setInt(store, "SpineResetData", kFirstRegistryNumber);
}

// A persisted flag may outlive the process that set it (a run killed before
// its registry entry was written is never reset), so a hit also needs the
// slot to hold what this process read for that atlas.
engine::SkeletonData* cachedData(KeyValueStore& store, const std::string& atlasFile) {
  if (!store.getBoolForKey(flagKey(atlasFile))) return nullptr;
  int slot = store.getIntegerForKey(indexKey(atlasFile));
  // The number comes from storage, so it is checked before it indexes the table; slots 1 to 199
  // pass.
  if (slot < 1 || slot >= kSkeletonDataSlotCount) return nullptr;
  const SkeletonDataSlot& entry = mydata[slot];
  if (entry.atlasFile != atlasFile) return nullptr;
  return entry.data.get();
}

// Puts the data in the next free slot and records its name for the launch reset. Just after the
// table is prepared, the first atlas gets slot 1 and registry name "1000", leaving the counters at
// 2 and 1001; the second gets slot 2 and "1001". Once slot 199 is taken the counter stands at 200,
// and further calls return before writing anything.
void registerData(KeyValueStore& store, const std::string& atlasFile, RefPtr<engine::SkeletonData> data,
                  RefPtr<engine::Atlas> atlas) {
  int slot = store.getIntegerForKey("SpineIndex");
  if (slot < 1 || slot >= kSkeletonDataSlotCount) {
    engine::logDebug(kLogTag, "%s not cached: slot %d is outside the skeleton-data table", atlasFile.c_str(),
                     slot);
    return;
  }
  setBool(store, flagKey(atlasFile), true);
  mydata[slot] = SkeletonDataSlot{std::move(data), std::move(atlas), atlasFile};
  setInt(store, indexKey(atlasFile), slot);
  setInt(store, "SpineIndex", slot + 1);
  int registryNumber = store.getIntegerForKey("SpineResetData");
  store.setStringForKey(std::to_string(registryNumber), atlasFile);
  store.flush();
  setInt(store, "SpineResetData", registryNumber + 1);
}

}  // namespace

void resetSkeletonDataCache() {
  KeyValueStore& store = KeyValueStore::instance();
  // The default makes the walk below empty when the counter was never stored.
  int end = store.getIntegerForKey("SpineResetData", kFirstRegistryNumber);
  // A damaged counter must not turn the walk into hours of flushed writes,
  // nor keep doing so at every launch: no number past the table's was given out.
  if (end < kFirstRegistryNumber || end > kRegistryEnd) {
    engine::logAssert(kLogTag, "\"SpineResetData\" is %d, outside %d to %d; clearing the names %d to %d", end,
                      kFirstRegistryNumber, kRegistryEnd, kFirstRegistryNumber, kRegistryEnd - 1);
    // A counter of 5000, for example, becomes 1199, and the walk then stops after "1198".
    end = std::clamp(end, kFirstRegistryNumber, kRegistryEnd);
  }
  // `end` is the next number to give out, not the last one used: at 1002 the walk covers "1000"
  // and "1001".
  for (int number = kFirstRegistryNumber; number < end; ++number) {
    setBool(store, flagKey(store.getStringForKey(std::to_string(number))), false);
  }
  setInt(store, "SpineIndex", 1);
  // Makes the next node's `initialize` prepare the table again.
  setBool(store, "IsAppOpenFirsTime_Spine", false);
  setInt(store, "SpineResetData", kFirstRegistryNumber);
}

void resetSkeletonDataTable() {
  // The stored keys are left alone. A flag that is still true then reads as a miss, because its
  // slot no longer carries the atlas name.
  mydata = {};
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
  auto* node = new SkeletonAnimation();
  node->initWithFile(skeletonFile, atlasFile, scale);
  return engine::autoreleased(node);
}

SkeletonAnimation::~SkeletonAnimation() {
  // The slots may still show eye quads: let the skeleton instance go first.
  clearSkeleton();
  eyeQuads_.clear();
}

void SkeletonAnimation::initialize() {
  KeyValueStore& store = KeyValueStore::instance();
  if (!store.getBoolForKey("IsAppOpenFirsTime_Spine")) prepareTableForRun(store);
  SkeletonNode::initialize();
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                     float scale) {
  dropShadow_ = false;
  // A node can be loaded again, so the old skeleton goes before either path builds a new one. The
  // eye quads stay, as they are found by slot name and image rather than by slot object.
  clearSkeleton();
  // Must come before the lookup: it may replace the whole table and reset the counters that
  // `registerData` reads.
  initialize();

  KeyValueStore& store = KeyValueStore::instance();
  if (engine::SkeletonData* data = cachedData(store, atlasFile)) {
    engine::logDebug(kLogTag, "%s Created From Cache Animations ", atlasFile.c_str());
    return buildFromData(RefPtr<engine::SkeletonData>(data), skeletonFile);
  }

  FileData read = readFiles(skeletonFile, atlasFile, scale);
  // Both failure branches return before `registerData`, so a later request for the same atlas
  // tries the files again.
  if (read.failure == FileData::Failure::Atlas) {
    engine::logAssert(kLogTag, "Error reading atlas file.");
    setError(read.error);
    return false;
  }
  if (read.failure == FileData::Failure::Skeleton) {
    // The reader's own message is preferred; the general text stands in when it gave none.
    const std::string reason = read.error.empty() ? "Error reading skeleton data file." : read.error;
    engine::logAssert(kLogTag, "%s", reason.c_str());
    setError(reason);
    return false;
  }
  engine::logDebug(kLogTag, "%s Created From File ", atlasFile.c_str());
  // The data is passed as a copy of the reference because the build below needs it too. The node
  // is built even when the table is full and nothing was registered.
  registerData(store, atlasFile, read.data, read.atlas);
  return buildFromData(read.data, skeletonFile);
}

engine::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  if (engine::SkeletonNode* copy = getDropShadowCopy()) copy->setAnimation(track, name, loop);
  // The caller gets this node's track entry, not the copy's, so settings made on the returned
  // entry do not reach the shadow.
  return SkeletonNode::setAnimation(track, name, loop);
}

engine::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                    float delay) {
  if (engine::SkeletonNode* copy = getDropShadowCopy()) copy->addAnimation(track, name, loop, delay);
  return SkeletonNode::addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks() {
  if (engine::SkeletonNode* copy = getDropShadowCopy()) copy->clearTracks();
  SkeletonNode::clearTracks();
}

void SkeletonAnimation::setToSetupPose() {
  // The call is virtual: a copy that is itself marked as a shadow darkens its slots again in its
  // own override.
  if (engine::SkeletonNode* copy = getDropShadowCopy()) copy->setToSetupPose();
  SkeletonNode::setToSetupPose();
  // Has to follow the reset, which puts the slots' setup colours back.
  if (dropShadow_) applyShadowColor();
}

engine::SkeletonNode* SkeletonAnimation::getDropShadowCopy() const {
  return getChildByTag<engine::SkeletonNode>(kDropShadowTag);
}

// Call this after loading: a load clears the flag, and without a skeleton there are no slots to
// colour.
void SkeletonAnimation::setDropShadow(bool on) {
  if (!on) return;
  dropShadow_ = true;
  applyShadowColor();
}

void SkeletonAnimation::applyShadowColor() {
  engine::Skeleton* skeleton = getSkeleton();
  if (!skeleton) return;
  for (int i = 0; i < skeleton->getSlotCount(); ++i) skeleton->getSlot(i).setColor(kShadowColor);
}

bool SkeletonAnimation::EyeRotation_setTexture(std::string_view imageFile, std::string_view slotName,
                                               float offsetX, float offsetY) {
  engine::Slot* slot = getSkeleton() ? getSkeleton()->findSlot(slotName) : nullptr;
  engine::RegionAttachment* quad = placeEyeQuad(slot, imageFile, offsetX, offsetY);
  if (!quad) return false;
  // `slot` cannot be null here, since `placeEyeQuad` returns no quad for a null slot.
  slot->setAttachment(quad);
  return true;
}

engine::RegionAttachment* SkeletonAnimation::EyeRotation_regionWithTexture2d(std::string_view imageFile,
                                                                             std::string_view slotName,
                                                                             float offsetX, float offsetY) {
  engine::Slot* slot = getSkeleton() ? getSkeleton()->findSlot(slotName) : nullptr;
  return placeEyeQuad(slot, imageFile, offsetX, offsetY);
}

engine::RegionAttachment* SkeletonAnimation::placeEyeQuad(engine::Slot* slot, std::string_view imageFile,
                                                          float offsetX, float offsetY) {
  if (!slot) return nullptr;
  engine::Attachment* shown = slot->getAttachment();
  if (!shown || shown->getKind() != engine::AttachmentKind::Region) return nullptr;
  // The cast relies on the kind check above; other attachment kinds have already returned.
  const auto* current = static_cast<const engine::RegionAttachment*>(shown);
  const std::string& slotName = slot->getData().name;

  engine::RegionAttachment* quad = findEyeQuad(slotName, imageFile);
  if (!quad) quad = makeEyeQuad(slotName, imageFile);
  if (!quad) return nullptr;

  // Read before writing: the slot may be showing this very quad.
  float x = current->getX();
  float y = current->getY();
  float rotation = current->getRotation();
  // Read again on each call, so a reused quad follows the current view: an image 40 pixels wide
  // spans 40 units in the toy room and 30 elsewhere.
  float scale = isToyView ? kEyeScaleToyRoom : kEyeScaleElsewhere;
  quad->setX(x);
  quad->setY(y);
  quad->setRotation(rotation);
  quad->setScaleX(scale);
  quad->setScaleY(scale);
  // The offset is stored apart from the position and replaces the previous one, so repeated calls
  // do not add up. Cutting toward zero turns 3.7 into 3 and -3.7 into -3.
  quad->setRegionOffset(std::trunc(offsetX), std::trunc(offsetY));
  // Works out the quad's corners from the values set above, so it has to come last.
  quad->updateOffset();
  return quad;
}

engine::RegionAttachment* SkeletonAnimation::findEyeQuad(std::string_view slotName,
                                                         std::string_view imageFile) const {
  // A pair of slot and image occurs at most once, because a quad is made only after this search
  // fails.
  for (const EyeQuad& entry : eyeQuads_) {
    if (entry.slotName == slotName && entry.imageFile == imageFile) return entry.quad.get();
  }
  return nullptr;
}

engine::RegionAttachment* SkeletonAnimation::makeEyeQuad(std::string_view slotName,
                                                         std::string_view imageFile) {
  engine::Texture* texture = engine::TextureCache::getInstance().addImage(std::string(imageFile));
  if (!texture) return nullptr;
  // `adopt` takes over the reference that `new` created instead of adding a second one, which
  // would keep the quad alive for ever.
  auto quad = RefPtr<engine::RegionAttachment>::adopt(new engine::RegionAttachment(std::string(slotName)));
  auto width = static_cast<float>(texture->getPixelsWide());
  auto height = static_cast<float>(texture->getPixelsHigh());
  quad->setTexture(RefPtr<engine::Ref>(texture));
  // The texture coordinates run from 0 to 1 both ways, unrotated, so the whole image is shown.
  quad->setUVs(0, 0, 1, 1, false);
  quad->setWidth(width);
  quad->setHeight(height);
  quad->setRegionSize(width, height);
  // Equal region and original sizes mean that no trimmed border has to be allowed for.
  quad->setRegionOriginalSize(width, height);
  // The list's reference keeps the returned raw pointer valid. Growing the list moves the entries,
  // not the quads they point to.
  eyeQuads_.push_back(EyeQuad{std::string(slotName), std::string(imageFile), quad});
  return quad.get();
}
