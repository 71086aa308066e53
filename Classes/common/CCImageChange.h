#pragma once

#include <string>

#include "engine/actions/Action.h"

/// Swaps a sprite's image after a delay. When the action starts it places
/// on its target (a sprite) a sequence of its own: a delay of this action's
/// duration, then a one-frame animation (0.1 s per frame) of the image. The
/// sprite keeps the new image afterwards.
///
/// The swap belongs to the target once placed: stopping this action, or the
/// sequence that holds it, does not cancel it; stopping the target's actions
/// does. An image that cannot be loaded is logged and leaves the sprite as
/// it is. Game thread only.
class CCImageChange final : public engine::ActionInterval {
 public:
  /// A new autoreleased action showing `file` `delay` seconds after it
  /// starts; null when `init` fails.
  static CCImageChange* create(const std::string& file, float delay);
  /// A new autoreleased action showing `file` at once (delay 0).
  static CCImageChange* create(const std::string& file);

  /// Sets the duration to `delay` (a negative one is logged and taken as 0)
  /// and stores the file name. True.
  bool init(const std::string& file, float delay);
  /// Stores the file name; the delay stays 0. True.
  bool init(const std::string& file);

  /// The image file shown.
  const std::string& getFileName() const { return fileName_; }
  /// A new autoreleased action with the same file and delay.
  CCImageChange* clone();

  /// Places the delayed swap on `target`.
  void startWithTarget(engine::Node* target) override;

 private:
  CCImageChange() : ActionInterval(0) {}
  ~CCImageChange() override = default;

  std::string fileName_;
};
