#pragma once

#include <string>
#include <vector>

#include "activities/ActivityScene.h"
#include "baby/BabyAnimation.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

/// The dress-up scene (activity 5): free play in a dressing room. Three
/// buttons at the bottom each cycle one category on the baby: outfits (16),
/// goggles (15, then none) and eye lenses (10). Every change bounces its
/// button, plays a short effect and a burst and, unless the baby is busy,
/// makes the baby react with a random happy clip and, half the time, a
/// praise voice. A corner toy swaps for a random one when tapped. The scene
/// ends only through the home button or the back key.
///
/// Entry: outfit 1, goggle 1 and lens 1 are on from the first frame; all
/// input is off until 2.0 s; the prompt plays and the back key comes on at
/// 1.0 s; the host is asked to listen again at 5.0 s.
///
/// Busy markers: a button's 0.3 s bounce blocks that button; the corner
/// toy's pop-in blocks the toy; the actions of `backgroundSprite` (3.0 s
/// after a change, or as long as a reaction) block new reactions but not
/// changes.
///
/// Every node is a child of the layer and lives as long as the scene; the
/// member pointers below do not retain them. Game thread only.
class DressupView final : public ActivityScene {
 public:
  /// Counters wrap to 1 on reaching these.
  static constexpr int kOutfitWrap = 17;
  static constexpr int kGoggleWrap = 17;
  static constexpr int kLensWrap = 11;
  /// `goggleNumber` that shows no goggle.
  static constexpr int kNoGoggle = 16;
  /// Number of `praiseVoices`.
  static constexpr int kPraiseCount = 22;
  /// Local z of the change bursts.
  static constexpr int kBurstZOrder = 500;

  /// A new autoreleased layer; null when `init` fails.
  static DressupView* create() { return createInitialized<DressupView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<DressupView>(); }

  // --- Members, in the scene's own order -----------------------------------

  /// The baby layer in its dress-up form (z 2).
  BabyAnimation* baby = nullptr;
  /// "Dressup_BG.png"; its running actions also mark the baby as busy
  /// reacting.
  engine::Sprite* backgroundSprite = nullptr;
  /// The corner toy, replaced by a new sprite on each accepted tap.
  engine::Sprite* cornerToy = nullptr;
  /// "Dressup_Dressing-Table.png" at the right edge.
  engine::Sprite* dressingTable = nullptr;
  /// The last touch location in the layer's own space.
  engine::Vec2 touchPoint;
  /// The outfit shown, 1..16.
  int outfitNumber = 0;
  /// The 22 praise voice files, picked at random after a change.
  std::vector<std::string> praiseVoices;
  /// The home button; its running action is the home debounce.
  engine::MenuItemImage* homeItem = nullptr;
  /// Holds `homeItem` (z 1000).
  engine::Menu* homeMenu = nullptr;
  /// The outfit, goggles and eye-lens buttons (z 5).
  engine::Sprite* dressButton = nullptr;
  engine::Sprite* gogglesButton = nullptr;
  engine::Sprite* lensButton = nullptr;
  /// The eye lens shown, 1..10; `update` puts it on.
  int lensNumber = 0;
  /// The goggle chosen with the goggles button, 1..16 (16: none).
  int goggleNumber = 0;

  // --- Scene ---------------------------------------------------------------

  /// Builds the scene (see the class comment). True.
  bool init();
  /// Every frame: eye lens `lensNumber` on both eye slots. A lens whose
  /// image cannot be loaded is tried (and logged) once, then left off until
  /// `lensNumber` changes.
  void update(float dt) override;

  /// Store the touch point (layer space); the scene claims every touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Stores the point and runs the tap dispatch: the first free, visible
  /// button under the point takes the change; otherwise the corner toy,
  /// then the release point is logged.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
  /// The back key (6) leaves for the activity-select screen by the
  /// home-and-back rule, without the tap sound.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  // --- Items (on the baby's skeleton) -------------------------------------

  /// Hides every piece of clothing, goggle and body slot, then shows outfit
  /// `n` (1..16): its clothing, its own goggle (none for 7), its body set
  /// and its extra slot. Any other `n` only hides. Changes slot alphas only.
  void DressupMyBaby(int n);
  /// Hides every goggle, then shows goggle `n` (1..15); 16 and any other
  /// value show none.
  void GogglesMyBaby(int n);

  // --- Reactions and listening ---------------------------------------------

  /// The baby's answer to a change (only while `backgroundSprite` is free):
  /// listening off, a 3.0 s marker, and unless the baby is listening or
  /// lip-syncing a random reaction (a dress-up clip, the jump, or none)
  /// and, half the time, a praise voice.
  void DressupRandomAnimation();
  /// The baby's `start_Animation`, `stop_Animation` and `IdleAnimation`:
  /// the callbacks of the scene's timers and sequences.
  void startAnimationDressup();
  void stopAnimationDressup();
  void IdleAnimationDressup();

  /// Plays the entry prompt and asks for listening again 4.0 s later.
  void Start_Vocal();
  /// Switch the engine's event dispatcher off / on as a whole (every touch,
  /// menu and key listener, the baby's included).
  void Touch_Disable();
  void Touch_Enable();
  /// The home button: the home-and-back rule with the tap sound.
  void levelMethod();
  /// Plays "TapButton.mp3"; nothing in the scene calls it.
  void Tap_Sound();
  /// Does nothing.
  void Entry_Sound();

 private:
  friend class SceneFactory;
  DressupView() = default;
  /// Leaves `isDressupView` set: the activity-select screen clears it.
  ~DressupView() override = default;

  void buildNodes();
  void popInCornerToy(float delay);
  void tapCornerToy();
  /// The reactions' common start: marker and skeleton stopped, listening
  /// off again, the baby's listener back on.
  void cutBaby();
  void playDressUpReaction(int k);
  void playJumpReaction();

  /// The lens image last resolved for `resolvedLens_`, and whether it loaded.
  int resolvedLens_ = 0;
  std::string lensImage_;
  bool lensLoaded_ = false;
};
