#pragma once

#include <array>

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// The language popup: eleven image buttons, one per language, a close button
/// and a full-window background that takes every other touch, so nothing
/// below the popup reacts. The main screen (tag 6449) and the activity-select
/// screen (tag 6448) add it over themselves at z 10000000; the screen below
/// handles the back key and closes it.
///
/// A language button sets `LanguageID`, stores it as the user's own choice
/// ("MyMultiLanguageID", then "IsLocalAppLanguage" true, each flushed),
/// reports it to the host and, 0.1 s later, replaces the running scene by a
/// new main screen. The close button removes the popup and gives the host
/// back its promotion button (and, when `isMainScreen` is set, its
/// home-screen popup).
///
/// The layout follows the window size the Director reports: the portrait
/// grid when it is not wider than tall (always, under the 768 x 1024 design
/// resolution), else the landscape one. While it lives the popup may be
/// pointed to by `MultiLanguage_lang`; it clears that pointer when it dies,
/// so the pointer never outlives it. Game thread only.
class LanguageSelection final : public engine::Layer {
 public:
  /// Tags of the background and close buttons; a language button's tag is
  /// its button number, 0 to kLanguageButtonCount - 1.
  static constexpr int kBackgroundTag = 1000;
  static constexpr int kCloseTag = 1001;
  static constexpr int kLanguageButtonCount = 11;

  /// A new autoreleased popup; null when `init` fails.
  static LanguageSelection* create() { return createInitialized<LanguageSelection>(); }
  /// A new autoreleased scene holding a new popup (nothing in the game uses
  /// it).
  static engine::Scene* createScene() { return createSceneWith<LanguageSelection>(); }

  /// The language number stored by button `button` (0 zh 54, 1 fr 19,
  /// 2 de 10, 3 es 15, 4 ru 41, 5 ko 29, 6 ja 26, 7 nl 34, 8 ar 2, 9 hi 21,
  /// 10 en 13); -1 for any other number.
  static int languageForButton(int button);

  /// Builds the popup: the host's home-screen popup is forbidden and its
  /// promotion button hidden, `isMultiLanguagePopupOpen` and `I5_Height`
  /// set. True (the base layer has nothing that can fail).
  bool init();

  /// The callback of every button, acting on the sender's tag: close,
  /// a language, or (the background, any other tag) nothing. The close
  /// removes the popup; the engine keeps it alive until the callback has
  /// returned, and it reads none of its members after the removal.
  void Button_TouchMethod(engine::Ref* sender);
  /// Replaces the running scene by a new main screen.
  void navigate(float dt);

  /// Does nothing: the screen below handles the back key.
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
  /// Stores the touch point and claims the touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  /// Stores the touch point and logs it in design units.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  /// Stores the touch point.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);

 private:
  friend class SceneFactory;
  LanguageSelection() = default;
  ~LanguageSelection() override;

  void closePopup();
  void chooseLanguage(int button);
  engine::Vec2 layerPoint(engine::Touch* touch) const;

  engine::Size winSize_;
  float xFactor_ = 1;
  float yFactor_ = 1;
  int tallOffset_ = 0;
  engine::MenuItemImage* backgroundButton_ = nullptr;
  engine::Menu* backgroundMenu_ = nullptr;
  engine::MenuItemImage* closeButton_ = nullptr;
  engine::Menu* closeMenu_ = nullptr;
  std::array<engine::MenuItemImage*, kLanguageButtonCount> languageButtons_{};
  std::array<engine::Menu*, kLanguageButtonCount> languageMenus_{};
  engine::Vec2 touchPoint_;
};
