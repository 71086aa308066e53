#pragma once

#include <array>
#include <string>

#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class BabyAnimation;

/// The activity-select screen, the hub between the main screen and the
/// activities: nine picture tiles with captions in the current language, a
/// home and a language button that slide in from the left, and the talking
/// baby in its default outfit in the lower left corner. Every activity's
/// home button and back key come back here.
///
/// Entry clears the per-activity flags the baby reads and sets
/// `isLevelScreen`; the host's voice listening stays off while the screen
/// runs (stopped every frame), its promotion button shows from 1.0 s, and a
/// full-screen advertisement is asked for once at 1.0 s.
///
/// Tile n (1 to 9, the activity number) stores n in `WhichLevelToPlay` and,
/// 1.0 s later, hands over to the loading screen; tile 8 (rhymes) opens the
/// rhyme list over the screen instead. The language button opens the
/// language popup. Home and back return to the main screen; the back key
/// first closes an open popup (rhyme list, then language popup).
///
/// Input lock: the engine's single event dispatcher is switched off as a
/// whole for 0.6 s after the language button and 1.0 s after a tile (a
/// newer lock replaces a pending unlock); while it is off no listener of any
/// node gets anything, the back key included. The unlock and the scene
/// change of a tile fall in the same frame; the engine runs every timer of
/// the frame before it swaps scenes, so input is back on when the loading
/// screen starts.
///
/// Positions are design points times the design factors (POSX, POSY); in
/// the tall-screen layout (`isIphone5`) the top row is lifted by
/// `I5_Height` and the layer is squeezed to 0.8 in y. Touch points are read
/// in the layer's own space, which undoes the squeeze.
///
/// The screen owns everything it shows through its children (the baby layer
/// and the popups included). Game thread only.
class Level_New final : public engine::Layer {
 public:
  /// Tiles are numbered 1 to kTileCount; tile kRhymesTile opens the rhyme
  /// list.
  static constexpr int kTileCount = 9;
  static constexpr int kRhymesTile = 8;
  /// Tags and z orders of what the screen adds over itself.
  static constexpr int kRhymeListTag = 5222;
  static constexpr int kRhymeListZOrder = 200;
  static constexpr int kLanguagePopupTag = 6448;
  static constexpr int kLanguagePopupZOrder = 10000000;
  static constexpr int kParticleZOrder = 500;
  static constexpr int kBabyZOrder = 2;
  /// The caption box: a caption is shrunk to this width (points).
  static constexpr float kCaptionWidth = 130;
  static constexpr float kCaptionHeight = 100;

  /// A new autoreleased scene holding a new activity-select layer (an empty
  /// scene, never holding a null layer, when the layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<Level_New>(); }
  /// A new autoreleased layer; null when `init` fails.
  static Level_New* create() { return createInitialized<Level_New>(); }

  /// Builds the screen and starts its timeline; clears the language-popup
  /// pointer `MultiLanguage_lang` left by an earlier screen. True (the base
  /// layer has nothing that can fail).
  bool init();

  /// Every frame: asks the host to stop voice listening.
  void update(float dt) override;

  /// 1.0 s after entry: the slot of an opening voice prompt; this screen has
  /// none, so it does nothing.
  void Start_Vocal();
  /// 1.0 s after entry: the host shows its promotion button.
  void Show_More();
  /// 1.0 s after entry: installs the back-key listener.
  void EnabledKeyBack();
  /// 1.0 s after entry: asks the host for a full-screen advertisement.
  void show_fullad();
  /// Every 2.0 s from 3.0 s after entry: a random tile (arc4random() % 9 +
  /// 1) wobbles (rotate to -2, 2, 0 degrees, 0.12 s each) and pulses once.
  void Effts_main();
  /// 1.0 s after a tile other than the rhymes: clears `isLevelScreen`,
  /// stops the music, hides the promotion button and replaces the running
  /// scene by a new loading screen.
  void navigate();

  /// Switch the engine's event dispatcher off / on as a whole.
  void Touch_Disable();
  void Touch_Enable();

  /// Tells the baby to go on idling (the end of the baby-tap reaction).
  void IdleAnimation();

  /// Touch began (one touch at a time): stores the point, sets
  /// `disableTapAnimation`, then acts on the first of home button, language
  /// button and tiles 1 to 9 whose box holds the point; the baby's box is
  /// tried after the buttons or when no tile was hit. False only for the
  /// rhymes tile (the rest of that touch is not followed).
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  /// Touch moved: stores the point.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  /// Touch ended: stores the point and logs it in design units.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  /// The back key (6): closes the rhyme list (tag 5222) if open, else the
  /// language popup (tag 6448) if open, else, unless the background is busy,
  /// leaves for the main screen. Other keys do nothing.
  void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// Tile `n` (1 to 9), its caption label and its caption text; null (empty
  /// text) for other numbers.
  engine::Sprite* getTile(int n) const;
  engine::Label* getCaptionLabel(int n) const;
  const std::string& getCaption(int n) const;
  /// The screen's other parts.
  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getHomeButton() const { return homeButton_; }
  engine::Sprite* getLanguageButton() const { return languageButton_; }
  BabyAnimation* getBaby() const { return baby_; }
  /// The last touch point in the layer's space.
  const engine::Vec2& getTouchPoint() const { return touchPoint_; }

 private:
  friend class SceneFactory;
  Level_New() = default;
  ~Level_New() override = default;

  void startMusic();
  void resetSharedFlags();
  void buildTiles();
  void buildButtons();
  void buildBaby();
  void dressBaby();
  void leaveForMainScreen();
  void openLanguagePopup();
  void burstAt(engine::Sprite* tile);
  void openRhymeList(engine::Sprite* tile);
  void chooseTile(int n);
  void tapBaby();
  engine::Vec2 layerPoint(engine::Touch* touch) const;

  engine::Sprite* background_ = nullptr;
  engine::Vec2 touchPoint_;
  std::array<std::string, kTileCount> captions_;
  std::array<engine::Sprite*, kTileCount> tiles_{};
  std::array<engine::Label*, kTileCount> captionLabels_{};
  BabyAnimation* baby_ = nullptr;
  engine::Sprite* homeButton_ = nullptr;
  engine::Sprite* languageButton_ = nullptr;
};
