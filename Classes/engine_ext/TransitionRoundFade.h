#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

/// A scene transition: an image centred on the window ("CCTransitionRoundFade.png",
/// above both scenes) shrinks from scale 17 to 1 over half the duration, the
/// scenes swap while it is small, and it grows back to 17 over the other
/// half; then the incoming scene runs. Input is held off throughout (by the
/// transition base). Hand it to `Director::replaceScene`.
class TransitionRoundFade final : public engine::TransitionScene {
 public:
  /// The image's tag within the transition (0xFADEFADE).
  static constexpr int kImageTag = static_cast<int>(0xFADEFADEu);
  /// The image's z order within the transition.
  static constexpr int kImageZOrder = 2;

  /// A new autoreleased transition of `duration` seconds to `scene`; null
  /// when `scene` is null.
  static TransitionRoundFade* create(float duration, engine::Scene* scene);

  /// Starts the transition: the base entry, then the image and its steps.
  void onEnter() override;
  /// The base exit, then the image is removed (without clean-up).
  void onExit() override;

 private:
  TransitionRoundFade() = default;
  ~TransitionRoundFade() override;
};
