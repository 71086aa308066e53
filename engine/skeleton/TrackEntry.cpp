#include "engine/skeleton/TrackEntry.h"

#include <utility>

namespace engine {

TrackEntry::TrackEntry(int trackIndex, const Animation& animation, bool loop, double delay)
    : trackIndex_(trackIndex), animation_(&animation), loop_(loop), delay_(delay) {}

TrackEntry::~TrackEntry() {
  // Unlink iteratively so a very long queue cannot exhaust the stack.
  std::unique_ptr<TrackEntry> next = std::move(next_);
  while (next) next = std::move(next->next_);
}

}  // namespace engine
