#pragma once

#include <array>

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;
class HintAnimation;

/// The bedtime scene (activity 2): a night-time bedroom in which the child
/// puts the crying baby to sleep in a fixed order. Step 1 pulls the blanket
/// over him, step 2 drags the pacifier to his mouth, step 3 taps the lamp
/// cord, step 4 taps the music button for the 52 s lullaby (in English with
/// a karaoke lyric panel), step 5 lets him sleep (a tap after 30 s wakes him
/// briefly), step 6 taps the music button again, step 7 taps him a last
/// time, and 7.0 s later the scene celebrates (`All_Done`). A pointing hand
/// shows each gesture and voice prompts guide the child; the corner toys
/// and the dice toy swap for a random toy in every step; home and back lead
/// to the activity-select screen by the activity base's rule.
///
/// Opening: the baby plays "Sleepy" then "Yawn" (with its sound); input is
/// off until they end, when the crying starts; the opening voice and the
/// back key come 1.0 s after entry, the toys pop in between 1.0 s and
/// 1.75 s, the blanket hint starts at 7.5 s.
///
/// Input lock: `Touch_Disable` and `Touch_Enable` switch the engine's
/// single event dispatcher as a whole (no listener of any node, the back key
/// included, gets anything while it is off; a touch in progress loses its
/// move and end). Other locks are nodes running an action: the music button
/// for the lullaby's 52 s, the side table against taps on the baby, the home
/// button for 2.0 s after home or back.
///
/// Positions are design points times the design factors; T is
/// `tallScreenOffset`. The layer is squeezed in y about the screen's middle
/// on the tall-screen layout; touch points are read in the layer's own
/// space, which undoes the squeeze, so every rectangle is in design units.
///
/// The scene owns everything it shows through its children; the member
/// pointers below do not retain. It writes `bed_parti` (its particle layer)
/// and clears it when it goes. Game thread only.
class Bed_View final : public ActivityScene {
 public:
  /// Timer keys: the members each one-shot timer of the layer calls.
  static constexpr const char* kStartVocalKey = "Start_Vocal";
  static constexpr const char* kCryAnimationKey = "cry_animation";
  static constexpr const char* kSleepyAnimationKey = "sleepy_animation";
  static constexpr const char* kIdelAniamtionKey = "idel_aniamtion";
  static constexpr const char* kVocalMethodKey = "vocal_method";
  static constexpr const char* kRymesMainKey = "rymes_main";
  static constexpr const char* kRymesStopKey = "rymes_stop";
  static constexpr const char* kAllDoneKey = "All_Done";

  /// Seconds of the lullaby in the scene's timing, whatever the file's length.
  static constexpr float kLullabySeconds = 52;

  /// A new autoreleased layer; null when `init` fails.
  static Bed_View* create() { return createInitialized<Bed_View>(); }
  /// A new autoreleased scene holding a new layer at z 0.
  static engine::Scene* createScene() { return createSceneWith<Bed_View>(); }

  /// Builds the room, the baby in its bedtime form (sets `isBedView`), the
  /// toys, the lyric panel and the particles, starts the opening and stores
  /// the particle layer in `bed_parti`. True (nothing in it can fail).
  bool init();

  /// Switch the engine's event dispatcher on / off as a whole.
  void Touch_Enable();
  void Touch_Disable();
  // `EnabledKeyBack` (1.0 s after entry) and `onKeyReleased` (the back key
  // by the home-and-back rule, without the tap sound) are the activity
  // base's: this scene's steps for them are the base's rule.

  /// 1.0 s after entry: one of the three opening voice lines by
  /// `arc4random() % 3`; its id is not kept, so no later prompt stops it.
  void Start_Vocal();

  /// Touch begin: clears `dragItem`, stores the point, swaps a touched
  /// corner toy (and stops there) or the dice toy (and goes on), then acts
  /// on the first step object the touch and the step allow. Always true.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Touch move: hides the home button; pulls the blanket on a move of 3
  /// units or more, or drags the pacifier 80 above the finger until it
  /// meets the mouth.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Touch end: shows the home button; the home button leaves for the
  /// activity-select screen; otherwise ends a drag (a pacifier let go
  /// glides back to the table).
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  /// Stops the last prompt (`promptEffectId`), then plays prompt
  /// `promptNumber` (1 after the lamp, 3 after the pacifier) and keeps its
  /// id; any other number only stops.
  void vocal_method();
  /// The crying: "Cry2_1", then "Cry2_2" looping, and the cry sound every
  /// 3 s on the cradle back until its actions are stopped.
  void cry_animation();
  /// "Idle_Happy_EB" with the happy sound, then the baby's idle.
  void idel_aniamtion();
  /// "Sleepy" then "Yawn" with the yawn sound, then the baby's idle.
  void sleepy_animation();
  /// Hides the Z's. After the lullaby (`lullabyPhase` 1): "Sleep3", then
  /// the baby's idle. During it: woken briefly, he yawns, smiles and falls
  /// asleep again, the Z's back 17 s later.
  void sleep_aniamtion();
  /// The completion: the baby answers taps and strokes again, and the
  /// celebration starts 0.5 s later.
  void All_Done();
  /// The lyric timing, 20.5 s into the lullaby in English: lines 1, 2, 3,
  /// 4, 1, 2 five seconds each, each bar filling over 4.5 s.
  void rymes_main();
  /// The lullaby's end, 52 s after its start: the hand blinks at the music
  /// button, the level music plays again, step 6.
  void rymes_stop();

  /// The steps the touch handlers take (public so that the scene catalogue
  /// can show a later step). Each expects its own step.
  /// Step 1, a move on the blanket: the blanket is pulled over him.
  void pullBlanket();
  /// Step 2, the dragged pacifier meets the mouth.
  void putPacifierInMouth();
  /// Step 3, a tap on the lamp cord: the room goes dark.
  void switchLampOff();
  /// Step 4, a tap on the music button: the lullaby starts.
  void startLullaby();
  /// Step 5, a tap on the sleeping baby (side table free).
  void wakeTap();
  /// Step 6, a tap on the music button: the lullaby is switched off.
  void switchLullabyOff();
  /// Step 7, the last tap on the baby: `All_Done` 7.0 s later.
  void finalTap();

  // --- Members (non-owning pointers into the layer's node tree) -----------
  // The home button ("Main_Screen_menu.png") is the activity base's
  // `getHomeButton()`.

  /// 130 on the tall-screen layout (always), else 0: T.
  int tallScreenOffset = 0;
  /// The pointing hand and its blink.
  HintAnimation* hintLayer = nullptr;
  engine::Sprite* background = nullptr;
  /// Also the node that runs the crying sound loop.
  engine::Sprite* cradleBack = nullptr;
  engine::Sprite* cradleFront = nullptr;
  /// Also the node whose running delay locks taps on the baby.
  engine::Sprite* sideTable = nullptr;
  engine::Sprite* drawer = nullptr;
  /// Corner toys 1 to 3 ([0] unused), each replaced by a new sprite when tapped.
  std::array<engine::Sprite*, 4> cornerToys{};
  /// Replaced by a new sprite when tapped.
  engine::Sprite* diceToy = nullptr;
  engine::Sprite* pacifier = nullptr;
  /// The current touch in the layer's space.
  engine::Vec2 touchPoint;
  /// Design positions of corner toys 1 to 3 ([0] unused).
  std::array<engine::Vec2, 4> toyHomes{};
  /// The baby layer in its bedtime form; the scene drives its skeleton.
  BabyAnimation* baby = nullptr;
  engine::Sprite* blanket = nullptr;
  /// The parent of the four lyric lines.
  engine::Sprite* lyricPanel = nullptr;
  engine::Sprite* musicButton = nullptr;
  /// The dark overlay that fades in when the lamp goes off.
  engine::Sprite* nightLayer = nullptr;
  engine::Sprite* lamp = nullptr;
  /// The previous and current positions of a moving touch, layer space.
  engine::Vec2 previousMovePoint;
  engine::Vec2 currentMovePoint;
  /// Lyric bars and lines 1 to 4 ([0] unused).
  std::array<engine::ProgressTimer*, 5> lyricBars{};
  std::array<engine::Sprite*, 5> lyricLines{};
  /// What the current touch drags: 0 nothing, 1 the blanket, 2 the pacifier.
  int dragItem = 0;
  /// The next expected step, 1 to 8.
  int stepNumber = 0;
  /// 0 until the lullaby ended, 1 after it ended, 2 once the final tap was taken.
  int lullabyPhase = 0;
  /// Note particles 1 to 4 ([0] unused), while the lullaby plays.
  std::array<engine::ParticleSystem*, 5> noteParticles{};
  /// The sleeping baby's Z's.
  engine::ParticleSystem* sleepParticles = nullptr;
  /// Audio id of the last prompt `vocal_method` played.
  unsigned promptEffectId = 0;
  /// Which prompt `vocal_method` plays next.
  int promptNumber = 0;

 private:
  friend class SceneFactory;
  Bed_View() = default;
  ~Bed_View() override;

  // What `onTouchesBegan` tests after the toys, in order.
  enum class Target { Blanket, Pacifier, LampCord, MusicButton, Baby };
  enum class Guard { Step, MusicButtonFree, BabyFree };
  struct StepAction {
    int step;
    void (Bed_View::*action)();
  };
  struct TouchRule {
    Target target;
    // Step: the rule acts only in one of its steps; otherwise the rule acts
    // when its lock is free and then does what its step says (or nothing).
    Guard guard;
    std::array<StepAction, 2> steps;
  };
  static const std::array<TouchRule, 5> kTouchRules;

  void buildLyrics();
  // The opening's and `sleepy_animation`'s clips and yawn sound; their length.
  float playSleepyAndYawn();
  void moveLyrics(float panelY, float barY);
  void swapToy(int i);
  void swapDice();
  // Tap sound, the 0.8 s lock, and a random toy in place of `old` at design
  // point `home`, design scale `scale`.
  engine::Sprite* replaceToy(engine::Sprite* old, const engine::Vec2& home, float scale);
  void selectBlanket();
  void selectPacifier();
  bool targetHolds(Target target, const engine::Vec2& point) const;
  bool guardAllows(Guard guard) const;
  bool isEnglish() const;
};
