#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// The pool of pending releases. `Ref::autorelease()` adds to it; the Director
/// drains it once per frame, after drawing. Draining releases each queued
/// object once, in the order they were queued; objects autoreleased while the
/// pool drains are kept for the next drain.
class AutoreleasePool {
 public:
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  /// The process-wide pool (used from the game thread only).
  static AutoreleasePool& current();

  /// Queues one release of `object`.
  void add(Ref* object);
  /// Releases every queued object once.
  void drain();
  /// True when `object` has a release queued (diagnostics).
  bool contains(const Ref* object) const;
  /// Number of queued releases.
  std::size_t size() const { return objects_.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects_;
};

}  // namespace engine
