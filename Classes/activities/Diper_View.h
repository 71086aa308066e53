#pragma once

#include <array>
#include <cstdint>

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;
class HintAnimation;
class ParticleSetup;

/// The diaper change (activity 4): the baby lies on a bed in a soiled
/// diaper, strains, smells and starts to cry; the child changes the diaper
/// in eleven guided steps (open both straps, open the front, lift the legs,
/// rub the baby clean with the towel and throw it away, throw the soiled
/// diaper away, bring the new one, lower the legs, fold the front up, close
/// both straps). A voice prompt names each task and the hint hand shows its
/// gesture; every finished step fires a burst on `diper_parti`.
///
/// Entry: all input (every touch, menu and key listener of the engine's one
/// dispatcher) is off for the first 11 s; the host's voice listening stays
/// off until 6 s after the last step, when `start_recording` sets
/// `isdiper_main_done` and starts it. The scene never ends by itself: home
/// and back (the rule of `ActivityScene`) lead to the activity-select screen.
///
/// Steps (`count_main`, 1 to 11, 12 when done): eight fold steps, finished
/// by the first move of at least 1.0 design unit of a touch that selected
/// the step's region (the selections of steps 9 to 11 outlive the touch that
/// made them), and three drag steps: the towel (rubbed over the potty
/// overlay until it is gone, then dropped into the bin), the soiled diaper
/// (into the bin) and the clean diaper (onto the baby).
///
/// Positions are design points times the design factors; `bottomOffset`
/// (130 on the tall-screen layout, always on) is taken off the bottom row
/// in points. Touch points are read in the layer's own space, which undoes
/// the layer's y squeeze, so every hit test is in design units.
///
/// The layer owns every node through its children; the members below only
/// point at them. Game thread only.
class Diper_View final : public ActivityScene {
 public:
  /// A new autoreleased layer; null when `init` fails.
  static Diper_View* create() { return createInitialized<Diper_View>(); }
  /// A new autoreleased scene holding a new layer at z 0 (an empty scene
  /// when the layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<Diper_View>(); }

  /// Reports the screen, sets `isDiperView` (the baby's diaper form) and
  /// `diper_parti`, builds the room, the baby and the bottom row, and starts
  /// the intro, the prompts, the 11 s input lock and the first hint. True.
  bool init();

  // --- Intro and prompts ---------------------------------------------------

  /// One length of "Idle" after entry: "Pressure" then "Smell" on track 1
  /// with their sounds, then `cry_aniamtion`.
  void presser_animation();
  /// "Cry2_1", then "Cry2_2" looping, on track 1; the crying sound on
  /// `bed`, restarted every 3 s until step 3.
  void cry_aniamtion();
  /// 1.0 s after entry: the entry prompt, then prompt 1 3.5 s later.
  void Start_Vocal();
  /// Stops the current prompt and plays prompt `promptNumber` (1 to 7;
  /// another value plays nothing).
  void vocal_method();

  // --- Input ---------------------------------------------------------------

  /// Switch the engine's event dispatcher as a whole: every touch, menu and
  /// key listener, the baby's too.
  void Touch_Enable();
  void Touch_Disable();

  /// The home button: the home-and-back rule with the tap sound.
  void levelMethod();
  /// The back key (6) leaves by the home-and-back rule while the home button
  /// exists and runs no action; other keys do nothing.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  /// A corner toy swaps itself; otherwise the current step's region or
  /// object selects its target. Always true.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Finishes a fold step, drags the towel or a diaper.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Drops what the touch holds; steps 9 to 11 keep their selection.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  /// 6 s after step 11: `isdiper_main_done` and the host starts listening.
  void start_recording();

  /// Finishes at once, in order, every step before `step` (at most 12) as
  /// the child's touches would, the intro being over: the scene catalogue's
  /// way to the later states of the scene.
  void skipToStep(int step);

  // --- Members -------------------------------------------------------------

  /// The home button (null when its picture is missing) and its menu.
  engine::MenuItemImage* homeItem = nullptr;
  engine::Menu* homeMenu = nullptr;
  /// The corner toys 1 to 3 (index 0 to 2) and the points a swapped toy
  /// stands at.
  std::array<engine::Sprite*, 3> cornerToys{};
  std::array<engine::Vec2, 3> cornerToyHomes{};
  /// The baby in its diaper form.
  BabyAnimation* baby = nullptr;
  /// The room; prompt 1 runs on it.
  engine::Sprite* background = nullptr;
  /// The bed; it carries the crying loop and the bin sounds.
  engine::Sprite* bed = nullptr;
  /// The towel's table; its 1 s delay spaces the rub sounds.
  engine::Sprite* panelTable = nullptr;
  engine::Sprite* sideTable = nullptr;
  engine::Sprite* sideDrawer = nullptr;
  /// The current touch, layer space.
  engine::Vec2 touchPoint;
  /// The hint hand.
  HintAnimation* hintLayer = nullptr;
  /// The towel on its table, and the towel the finger drags (opacity 255
  /// fresh, 254 once it has rubbed the baby clean).
  engine::Sprite* towelThumb = nullptr;
  engine::Sprite* towel = nullptr;
  engine::Sprite* cleanDiaper = nullptr;
  /// The bin (its box takes the towel), its front (over what drops in) and
  /// its shadow.
  engine::Sprite* dustbin = nullptr;
  engine::Sprite* dustbinFront = nullptr;
  engine::Sprite* dustbinShadow = nullptr;
  /// The touch's previous and current points of a move, layer space.
  engine::Vec2 previousPoint;
  engine::Vec2 movePoint;
  /// What the current touch selected: 0 nothing, 1 to 8 the fold targets,
  /// 101 the towel, 102 the clean diaper, 103 the soiled diaper.
  int touchTarget = 0;
  /// The current step, 1 to 11; 12 when done.
  int count_main = 0;
  /// Taken off the bottom row's y in points: 130 on the tall-screen layout.
  int bottomOffset = 0;
  /// The potty overlay the towel rubs away (opacity 255 down to 0).
  engine::Sprite* image_spoil = nullptr;
  /// The soiled diaper, hidden under the baby until it is dragged out.
  engine::Sprite* soiledDiaper = nullptr;
  engine::Sprite* characterShadow = nullptr;
  /// The effect id of the current prompt.
  unsigned voiceEffectId = 0;
  /// The prompt `vocal_method` plays next.
  int promptNumber = 0;
  /// The smell over the soiled baby and the flowers over the clean one.
  engine::ParticleSystem* smellParticles = nullptr;
  engine::ParticleSystem* flowerParticles = nullptr;

 private:
  friend class SceneFactory;

  Diper_View() = default;
  /// Clears `diper_parti` when it still names this scene's particle layer.
  ~Diper_View() override;

  void buildLayout();
  void popUp(engine::Sprite* toy, float delay);
  bool swapCornerToy();
  void selectTarget();

  // What the steps share (see the tables in the source).
  void finishFoldStep(int step);
  void stopCrying();
  void showHome();
  void touchOff(float seconds);
  void burstAt(float x, float y);
  /// Window points.
  void hintFromTo(const engine::Vec2& from, const engine::Vec2& to, float moveTime);
  /// The window point of a design point with `bottomOffset` taken off y.
  engine::Vec2 lowered(const engine::Vec2& design) const;
  void selectPrompt(int number);
  void babyPlays(const char* animation, const char* sound);
  void binSound();
  void dropInBin(engine::Sprite* item, const engine::Vec2& top, const engine::Vec2& bottom);

  // The drag steps.
  void moveTowel();
  void rubbedClean();
  void towelInBin();
  void parkTowel();
  void moveSoiledDiaper();
  void soiledDiaperInBin();
  void dropCleanDiaper();
  /// One move of the towel or the soiled diaper to `point` (layer space).
  void dragTo(int target, const engine::Vec2& point);

  /// The particle layer this scene put in `diper_parti`.
  ParticleSetup* particleLayer_ = nullptr;
};
