/*
 * Shows an animated skeleton as a scene node. Creation reads the atlas first and then the skeleton
 * JSON, or takes finished data, and both ways end in buildFromData, which makes the pose and the
 * animation state from the same shared data. On each update the state advances, writes its pose
 * into the skeleton and the bones' world transforms are recomputed; draw then turns the slots'
 * region attachments into textured quads. Until that build has succeeded, and after clearSkeleton,
 * playback, lookup and drawing calls do nothing or return null, false or a default.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/skeleton/Slot.h"

namespace engine {

namespace {

// Atlas pages load through the texture cache, so every image the game draws
// is read once and shared, and a missing one is counted by FileUtils. Set on
// every read: the loader is process-wide and others may have replaced it.
void useTextureCacheForAtlasPages() {
  // The texture travels as a plain Ref, and draw casts the region's texture back to Texture, so a
  // loader that returns another type would break that cast. Width and height are written only when
  // the image loads.
  setAtlasTextureLoader([](const std::string& path, int& width, int& height) -> RefPtr<Ref> {
    Texture* texture = TextureCache::getInstance().addImage(path);
    if (!texture) return nullptr;
    width = texture->getPixelsWide();
    height = texture->getPixelsHigh();
    return RefPtr<Ref>(texture);
  });
}

}  // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                           float scale) {
  // On failure the node is deleted together with the error text it stored, so the caller sees only
  // null and the reason has to come from the log.
  auto* node = new SkeletonNode();
  if (!node->initWithFile(skeletonFile, atlasFile, scale)) {
    delete node;
    return nullptr;
  }
  return autoreleased(node);
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
  if (!data) {
    logAssert("Skeleton", "createWithData(null) refused");
    return nullptr;
  }
  auto* node = new SkeletonNode();
  if (!node->initWithData(data)) {
    delete node;
    return nullptr;
  }
  return autoreleased(node);
}

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

// Installs the page loader before the atlas is created, so that page images requested during the
// read go through the cache.
RefPtr<Atlas> SkeletonNode::readAtlas(const std::string& atlasFile, std::string* error) {
  useTextureCacheForAtlasPages();
  return Atlas::createFromFile(atlasFile, error);
}

void SkeletonNode::initialize() {
  scheduleUpdate();
}

// The atlas comes first because the reader looks regions up in it; if it fails, the skeleton file
// is not opened. Success leaves `failure` at its initial value, which initWithFile expects to be
// None.
SkeletonNode::FileData SkeletonNode::readFiles(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale) {
  FileData result;
  result.atlas = readAtlas(atlasFile, &result.error);
  if (!result.atlas) {
    result.failure = FileData::Failure::Atlas;
    return result;
  }
  SkeletonJsonReader reader(result.atlas);
  // Must precede readFile: the scale is multiplied into lengths and positions as they are read, so
  // setting it later would not change this data.
  reader.setScale(scale);
  result.data = reader.readFile(skeletonFile);
  if (!result.data) {
    result.failure = FileData::Failure::Skeleton;
    result.error = reader.getError();
  }
  return result;
}

bool SkeletonNode::initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
  initialize();
  FileData read = readFiles(skeletonFile, atlasFile, scale);
  switch (read.failure) {
    case FileData::Failure::Atlas:
      // The atlas path is added here, whereas the reader's messages already begin with their file
      // name and are stored unchanged below.
      setError(atlasFile + ": " + read.error);
      logAssert("Skeleton", "cannot read atlas %s: %s", atlasFile.c_str(), read.error.c_str());
      return false;
    case FileData::Failure::Skeleton:
      setError(read.error);
      logAssert("Skeleton", "cannot read skeleton %s: %s", skeletonFile.c_str(), read.error.c_str());
      return false;
    case FileData::Failure::None:
      break;
  }
  return buildFromData(read.data, skeletonFile);
}

bool SkeletonNode::initWithData(SkeletonData* data) {
  initialize();
  return buildFromData(RefPtr<SkeletonData>(data), {});
}

// Null data sets the error and returns before anything is replaced, so a skeleton built earlier
// stays in place. The file name is kept for trace lines and is empty for nodes made from data.
bool SkeletonNode::buildFromData(RefPtr<SkeletonData> data, const std::string& skeletonFile) {
  if (!data) {
    setError("no skeleton data");
    return false;
  }
  data_ = data;
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  skeletonFile_ = skeletonFile;
  error_.clear();
  return true;
}

// Releases in the reverse of the build order, so the state and the pose go before the node's
// reference to the data they were built from.
void SkeletonNode::clearSkeleton() {
  state_.reset();
  skeleton_.reset();
  data_.reset();
}

// Optional parts are left out: a negative track (clearTracks passes -1), an invalid tag, a zero
// delay, and both loop and delay when the name is empty. Adding "walk" on track 1, looping, with
// delay 0.25 ends in track=1, the quoted name, loop=1 and delay=0.250.
void SkeletonNode::traceTrack(const char* verb, int track, const std::string& name, bool loop,
                              float delay) const {
  if (!traceEnabled()) return;
  std::string detail = std::string(verb) + " " + traceQuote(skeletonFile_);
  if (getTag() != INVALID_TAG) detail += " tag=" + std::to_string(getTag());
  if (track >= 0) detail += " track=" + std::to_string(track);
  if (!name.empty()) {
    char tail[64];
    std::snprintf(tail, sizeof tail, " loop=%d", loop ? 1 : 0);
    detail += " " + traceQuote(name) + tail;
    if (delay != 0) {
      std::snprintf(tail, sizeof tail, " delay=%.3f", delay);
      detail += tail;
    }
  }
  traceEvent("skeleton", detail);
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
  if (!state_) return nullptr;
  TrackEntry* entry = state_->setAnimation(track, name, loop);
  // Only accepted requests are traced; a null entry goes back to the caller without a trace line.
  if (entry) traceTrack("set", track, name, loop, 0);
  return entry;
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
  if (!state_) return nullptr;
  TrackEntry* entry = state_->addAnimation(track, name, loop, delay);
  if (entry) traceTrack("add", track, name, loop, delay);
  return entry;
}

void SkeletonNode::clearTracks() {
  if (!state_) return;
  state_->clearTracks();
  traceTrack("clear", -1, {}, false, 0);
}

void SkeletonNode::clearTrack(int track) {
  if (!state_) return;
  state_->clearTrack(track);
  traceTrack("clear", track, {}, false, 0);
}

TrackEntry* SkeletonNode::getCurrent(int track) const {
  return state_ ? state_->getCurrent(track) : nullptr;
}

// Without a state the value is dropped, not remembered: a state built later starts with its own
// time scale, and the getter reports 1 until then.
void SkeletonNode::setTimeScale(float scale) {
  if (state_) state_->setTimeScale(scale);
}

float SkeletonNode::getTimeScale() const {
  return state_ ? state_->getTimeScale() : 1.0f;
}

void SkeletonNode::setToSetupPose() {
  if (skeleton_) skeleton_->setToSetupPose();
}
void SkeletonNode::setBonesToSetupPose() {
  if (skeleton_) skeleton_->setBonesToSetupPose();
}
void SkeletonNode::setSlotsToSetupPose() {
  if (skeleton_) skeleton_->setSlotsToSetupPose();
}
void SkeletonNode::updateWorldTransform() {
  if (skeleton_) skeleton_->updateWorldTransform();
}

Bone* SkeletonNode::findBone(const std::string& name) const {
  return skeleton_ ? skeleton_->findBone(name) : nullptr;
}
Slot* SkeletonNode::findSlot(const std::string& name) const {
  return skeleton_ ? skeleton_->findSlot(name) : nullptr;
}

// An empty attachment name empties the slot and counts as success. An unknown slot or attachment
// returns false and leaves the slot showing what it did before. The index found in the data also
// addresses the skeleton's slot.
bool SkeletonNode::setAttachment(const std::string& slotName, const std::string& attachmentName) {
  if (!skeleton_) return false;
  int index = data_->findSlotIndex(slotName);
  if (index < 0) return false;
  Slot& slot = skeleton_->getSlot(index);
  if (attachmentName.empty()) {
    slot.setAttachment(nullptr);
    return true;
  }
  Attachment* attachment = skeleton_->getAttachment(index, attachmentName);
  if (!attachment) return false;
  slot.setAttachment(attachment);
  return true;
}

// The order matters: time advances, the pose for that time is applied, and only then are world
// transforms derived from it. Recomputing them earlier would draw the bones one update behind.
// Testing skeleton_ covers state_ too, as both are built and cleared together.
void SkeletonNode::update(float dt) {
  if (!skeleton_) return;
  state_->update(dt);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  if (!skeleton_) return;
  Color4F nodeColor = Color4F::fromColor3B(getColor());
  nodeColor.a = displayedOpacity;
  // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2, so the four
  // corners must run around the quad in order.
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // Follows the skeleton's current draw order, which animations can change, so later slots are
  // painted over earlier ones.
  for (Slot* slot : skeleton_->getDrawOrder()) {
    Attachment* attachment = slot->getAttachment();
    // The kind test has to come before the cast: attachments of other types are kept in the data
    // as non-drawing ones and are not RegionAttachment objects.
    if (!attachment || attachment->getKind() != AttachmentKind::Region) continue;
    auto* region = static_cast<RegionAttachment*>(attachment);
    auto* texture = static_cast<Texture*>(region->getTexture());
    if (!texture) continue;  // a region whose page image is missing draws nothing
    Color4F color = nodeColor * slot->getColor() * region->getColor();
    if (color.a <= 0) continue;
    std::array<Vec2, 4> corners = region->computeWorldCorners(slot->getBone());
    const std::array<Vec2, 4>& uvs = region->getUVs();
    Vertex v[4];
    // The corners come out of the bone in the skeleton's space, and `world` then carries them into
    // the space the renderer is given. Corner i takes UV i, so both arrays must keep the same
    // order.
    for (int i = 0; i < 4; ++i) v[i] = Vertex{world.apply(corners[i]), color, uvs[i]};
    renderer.drawTriangles(texture, v, 4, kQuad, 6, BlendMode::Alpha);
  }
}

Rect SkeletonNode::getBoundingBox() const {
  // With no skeleton, a default rectangle goes through the same transform, so the result is still
  // expressed in the parent's space.
  if (!skeleton_) return getNodeToParentTransform().apply(Rect{});
  return getNodeToParentTransform().apply(skeleton_->getBoundingBox());
}

}  // namespace engine
