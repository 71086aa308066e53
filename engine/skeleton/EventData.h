#pragma once

#include <string>

namespace engine {

/// A named event a skeleton file declares, with the default values its keys
/// carry unless a key gives its own.
struct EventData {
  /// Unique within the skeleton.
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// One occurrence of an event, as an event key fires it while an animation
/// is applied.
struct SkeletonEvent {
  /// The declared event; owned by the skeleton data, which outlives the
  /// animation state that fires it.
  const EventData* data = nullptr;
  /// Time of the key in the animation, in seconds.
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

}  // namespace engine
