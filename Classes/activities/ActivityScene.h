#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

/// The part every activity scene layer shares; each activity class derives
/// from it and keeps its own steps, tables and member names.
///
/// Home and back (`leaveForActivitySelect`): ignored while the home button
/// still runs an action (its 2.0 s delay from an earlier press, or any
/// other); otherwise the button starts that delay, every sound effect
/// stops, the home button (not the back key) plays the tap sound, and a new
/// activity-select screen replaces the running scene, without transition.
///
/// Back key: `onKeyReleased` applies the rule to key 6 and ignores the
/// others. `EnabledKeyBack` installs the key listener, or switches it on
/// when it is there; a scene schedules it 1.0 s after entry with
/// `scheduleEnabledKeyBack`, optionally installing the listener switched
/// off at once.
///
/// Touches: `bindTouches` registers one one-by-one listener (not
/// swallowing) with the layer's scene-graph priority, bound to the virtual
/// handlers below; `layerPoint` converts a touch into the layer's own space
/// (which undoes the tall-screen squeeze), and `logReleasePoint` writes the
/// release point in design units.
///
/// Tall screens (`isIphone5`, always on): `squeezeForTallScreen` scales the
/// layer in y (about its centre) and stretches the background in y.
///
/// The layer owns its children; the event dispatcher holds the listeners,
/// which the layer also keeps counted. Game thread only.
class ActivityScene : public engine::Layer {
 public:
  /// Seconds the home button stays busy after a press.
  static constexpr float kHomeBusy = 2.0f;
  /// Seconds after entry at which the back key comes on.
  static constexpr float kBackKeyDelay = 1.0f;
  /// The tall-screen squeeze of the layer and stretch of the background.
  static constexpr float kTallLayerScaleY = 0.8f;
  static constexpr float kTallBackgroundScaleY = 1.25f;
  /// The timer key of the scheduled `EnabledKeyBack`.
  static constexpr const char* kEnabledKeyBackKey = "EnabledKeyBack";

  /// The home-and-back rule (see the class comment); `withTapSound` is true
  /// for the home button. True when the scene was left.
  bool leaveForActivitySelect(bool withTapSound);
  /// True when `point` (layer space) lies in the home button's bounding box
  /// and the button runs no action: a press the rule would take.
  bool isHomeButtonFree(const engine::Vec2& point) const;

  /// Installs the back-key listener, or switches it on when it exists.
  void EnabledKeyBack();
  /// The back key (6) leaves by the home-and-back rule, without the tap
  /// sound; other keys do nothing.
  virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// The touch handlers `bindTouches` binds. The defaults take every touch
  /// and do nothing with it.
  virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchesCancelled(engine::Touch* touch, engine::Event* event);

  /// The node whose running actions make the home rule busy (null: none).
  engine::Node* getHomeButton() const { return homeButton_; }
  /// The layer's touch listener (null before `bindTouches`).
  engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }
  /// The back-key listener (null until it is installed).
  engine::EventListenerKeyboard* getKeyListener() const { return keyListener_.get(); }

 protected:
  ActivityScene() = default;
  ~ActivityScene() override = default;

  /// The home button: a sprite the layer hit-tests, or a menu item.
  void setHomeButton(engine::Node* button) { homeButton_ = button; }

  /// Registers the layer's touch listener bound to `onTouchesBegan`,
  /// `onTouchesMoved`, `onTouchesEnded` and, when `withCancel`, to
  /// `onTouchesCancelled` (unbound, a cancelled touch reaches no handler).
  void bindTouches(bool withCancel = false);

  /// Installs the back-key listener now, switched on or off.
  void addKeyListener(bool enabled);
  /// Schedules `EnabledKeyBack` once, `kBackKeyDelay` after entry; with
  /// `installNow` the listener is installed at once, switched off.
  void scheduleEnabledKeyBack(bool installNow = false);

  /// The touch's location in the layer's own node space.
  engine::Vec2 layerPoint(const engine::Touch* touch) const;
  /// Logs `point` (layer space) in design units under `tag` as
  /// "POSX*<x>,POSY*<y>" with two decimals.
  static void logReleasePoint(const char* tag, const engine::Vec2& point);

  /// On the tall-screen layout: the layer's y scale becomes `layerScaleY`
  /// and the background's y scale `backgroundScaleY` (absolute values; the
  /// scene multiplies in the design factor where its own steps do).
  void squeezeForTallScreen(engine::Node* background, float layerScaleY = kTallLayerScaleY,
                            float backgroundScaleY = kTallBackgroundScaleY);

 private:
  engine::Node* homeButton_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
