#pragma once

#include <array>

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SkeletonAnimation;

/// The main screen, the home of the app: a sky with turning rays and pulsing
/// clouds, a greeting baby that makes a random move every 4 s, the play
/// button, the title in the current language (`LanguageID` at entry),
/// balloons and bubbles, and a column of side buttons (language, settings,
/// and the settings panel's sound and share buttons). It starts the
/// background music and reports itself to analytics and to the host.
///
/// Input: the engine's event dispatcher is switched off at entry and back on
/// 4.5 s later; every reaction takes the input lock again for a while (play
/// 1.5 s, settings 1.3 s, language 0.6 s, sound 0.25 s, share 0.6 s), a newer
/// lock replacing a pending unlock. The back key listener exists from 1.0 s.
///
/// Positions are design points of the 768 x 1024 frame times the design
/// factors (POSX, POSY); in the tall-screen layout (`isIphone5`) the top row
/// is lifted by `kTallShift` and the layer is squeezed to 0.8 in y. Touch
/// points are read in the layer's own space, which undoes the squeeze.
///
/// The screen owns everything it shows through its children; the process-wide
/// `IsPanelOpen` and `music` outlive it. Game thread only.
class Main_Screen_New final : public engine::Layer {
 public:
  /// The language popup's tag and z order among the layer's children.
  static constexpr int kLanguagePopupTag = 6449;
  static constexpr int kLanguagePopupZOrder = 10000000;
  /// The z order of the play button's particle burst.
  static constexpr int kParticleZOrder = 500;
  /// The lift of the top row in the tall-screen layout, design points.
  static constexpr int kTallShift = 130;
  /// The shared picture: its size in pixels and its file in the writable
  /// directory.
  static constexpr int kShareWidth = 768;
  static constexpr int kShareHeight = 1024;
  static constexpr const char* kShareFile = "Image_Save.png";
  /// The level number the play button hands to the loading screen.
  static constexpr int kActivitySelectLevel = 500;

  /// A new autoreleased scene holding a new main-screen layer at z 0 (an
  /// empty scene when the layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<Main_Screen_New>(); }
  /// A new autoreleased layer; null when `init` fails.
  static Main_Screen_New* create() { return createInitialized<Main_Screen_New>(); }

  /// Builds the screen and starts its timeline. True (the base layer has
  /// nothing that can fail).
  bool init();

  /// One random move of the greeting baby (every 4 s): "Down", "Left",
  /// "Right", "Up", "Sleepy" or "Yes" on track 1, then "Idle" and "Idle_EB"
  /// queued behind it.
  void idle_animation(float dt);
  /// Starts the endless random pulse of `node` (to 1.1 times the button
  /// scale and back, 0.5 to 0.8 s each way), tagged 5556.
  void ScaleInOutEffect_main(engine::Node* node);
  /// 1.0 s after entry: the host may show its home-screen popup, and shows
  /// its promotion button.
  void show_more_popup(float dt);
  /// 2.0 s after entry: the title voice "wobblenook.mp3".
  void Start_Vocal(float dt);
  /// 1.0 s after entry: installs the back-key listener.
  void EnabledKeyBack(float dt);
  /// 1.5 s after play: `WhichLevelToPlay` = 500 and the loading screen
  /// replaces the running scene.
  void navigate(float dt);
  /// 1.5 s after a share: the host shows its promotion button again.
  void show_more(float dt);

  /// Switch the engine's event dispatcher on / off as a whole: while it is
  /// off no listener of any node gets a touch, menu or key event.
  void Touch_Enable();
  void Touch_Disable();

  /// Touch callbacks (one touch at a time). `onTouchesBegan` stores the touch
  /// point, runs the two touch groups (baby, title, play; then settings,
  /// language, sound, share; the first test that holds in each acts) and
  /// claims every touch; the others store the point, and the end logs it in
  /// design units.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  /// The back key (6) closes the language popup when it is open, else hands
  /// the key to the host; other keys do nothing.
  void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

 private:
  friend class SceneFactory;
  Main_Screen_New() = default;
  ~Main_Screen_New() override = default;

  void buildSky();
  void buildBaby();
  void buildPlayButton();
  void buildTitle();
  void buildEnglishTitle();
  void buildBalloonsAndBubbles();
  void buildSideButtons();
  void startPanel();

  bool touchFirstGroup();
  void touchSecondGroup();
  void tapBaby();
  void wobbleTitle(engine::Node* title);
  void pressPlay();
  void toggleSettingsPanel();
  void openLanguagePopup();
  void toggleSound();
  void share();
  bool saveScreenshot();

  /// A design point, with `shifts` times the tall-screen shift added to y,
  /// in the layer's units.
  engine::Vec2 at(float x, float y, int shifts = 0) const;
  engine::Vec2 layerPoint(engine::Touch* touch) const;

  engine::Sprite* background_ = nullptr;
  engine::Vec2 touchPoint_;
  engine::Sprite* playButton_ = nullptr;
  engine::Sprite* rays_ = nullptr;
  SkeletonAnimation* baby_ = nullptr;
  engine::Sprite* settingsButton_ = nullptr;
  engine::Sprite* soundButton_ = nullptr;
  engine::Sprite* shareButton_ = nullptr;
  engine::Sprite* languageButton_ = nullptr;
  engine::Sprite* titleImage_ = nullptr;
  engine::Sprite* titleWord3_ = nullptr;
  engine::Sprite* titleWord2_ = nullptr;
  std::array<engine::Sprite*, 10> letterPieces_{};
  engine::Sprite* titleWord4_ = nullptr;
  std::array<engine::Sprite*, 10> clouds_{};
  std::array<engine::Sprite*, 10> balloons_{};
  std::array<engine::Sprite*, 10> bubbles_{};
  engine::Layer* titleLayer_ = nullptr;
  int tallShift_ = 0;
};
