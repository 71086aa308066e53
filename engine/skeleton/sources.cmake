list(APPEND ENGINE_SOURCES
  skeleton/Animation.cpp
  skeleton/AnimationState.cpp
  skeleton/Atlas.cpp
  skeleton/Attachment.cpp
  skeleton/AttachmentTimeline.cpp
  skeleton/Bone.cpp
  skeleton/BoneTimeline.cpp
  skeleton/ColorTimeline.cpp
  skeleton/Curve.cpp
  skeleton/DrawOrderTimeline.cpp
  skeleton/EventTimeline.cpp
  skeleton/NonDrawingAttachment.cpp
  skeleton/RegionAttachment.cpp
  skeleton/Skeleton.cpp
  skeleton/SkeletonData.cpp
  skeleton/SkeletonJsonReader.cpp
  skeleton/SkeletonNode.cpp
  skeleton/Skin.cpp
  skeleton/Slot.cpp
  skeleton/Timeline.cpp
  skeleton/TrackEntry.cpp
)
# simdjson reads skeleton files; nlohmann-json only says where a malformed one goes wrong.
list(APPEND ENGINE_PRIVATE_LIBS simdjson::simdjson nlohmann_json::nlohmann_json)
