#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemImage.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine_ext/SkeletonAnimation.h"

class BabyAnimation;
class b2Body;
class b2Fixture;
class b2MouseJoint;
class b2World;

/// The toy room (activity 9): a room with a shelf, a crown, three animated
/// decor toys (wind chimes, a dog, a caterpillar), the baby in its toy-room
/// form, a home button and six toy buttons along the bottom edge, each of
/// which brings out one toy: the ball, the drum, the train, the ring
/// stacker, the key toy and the piano. One toy is out at a time; a button
/// first closes whatever is out.
///
/// Entry: input (the engine's single dispatcher) is off from `init` until
/// 2.0 s; at 1.0 s the intro voice plays, the baby claps three times and the
/// back key is installed; 2.0 s after the claps the host listens again.
///
/// Touches (one at a time, in the layer's own space, which undoes the
/// tall-screen squeeze): the touch begin goes to the open toy (ball grab,
/// drum stroke, ring pick, piano strike, key grab); the move drags what is
/// held; the end releases it, opens the toy whose button it lies on and
/// taps the decor when the finger moved no more than 10 points. A cancelled
/// touch reaches no handler.
///
/// The ball is a Box2D body (32 points a metre) in a box made of the floor
/// (design y 200), the two sides and a sloping top; the world steps every
/// frame whether the ball is out or not.
///
/// Ownership: the nodes are the layer's (or its toy layers') children; the
/// pointers below do not retain them. The layer owns the physics world and
/// deletes it, with its bodies and joint, when it is destroyed. Game thread
/// only.
class ToyView final : public ActivityScene {
 public:
  /// Tags of the toy buttons (ball, drum, train, stacker, key toy, piano),
  /// direct children of the layer, and of the ball sprite.
  static constexpr int kBallButtonTag = 101;
  static constexpr int kDrumButtonTag = 102;
  static constexpr int kTrainButtonTag = 103;
  static constexpr int kStackerButtonTag = 104;
  static constexpr int kKeyButtonTag = 105;
  static constexpr int kPianoButtonTag = 106;
  static constexpr int kBallTag = 10;
  /// Points per Box2D metre.
  static constexpr float kPointsPerMetre = 32;
  /// The opacity that marks the held key toy and the piano key a slide
  /// sounded last.
  static constexpr uint8_t kMarkOpacity = 254;
  /// Where the key toy rests (design units).
  static constexpr engine::Vec2 kKeyRestPoint{387, 214};

  /// The baby's reactions in the room: each interrupts the baby, plays its
  /// clips on track 0 with one sound during one of them, then returns to
  /// the idle cycle and to the host's listening.
  enum class Reaction {
    ClapAfterDown,   ///< Down, Toys_Clap1..3: the ball button, the fifth ring
    Clap,            ///< Toys_Clap1..3: drum, stacker and key buttons, a key release
    ClapAfterTrain,  ///< Train1, Train2, Toys_Clap1..3: the train button
    Smile,           ///< Down, Smile: the piano button, rings 1 to 4
    PianoDance,      ///< Music1, Music2, Music2, Music3: a piano strike
    Laugh,           ///< Laugh: a decor tap
  };

  /// A new autoreleased layer; null when `init` fails.
  static ToyView* create() { return createInitialized<ToyView>(); }
  /// A new autoreleased scene holding a new layer.
  static engine::Scene* createScene() { return createSceneWith<ToyView>(); }

  /// Builds the room with every toy closed, the ball's world, the touch
  /// listener and the entry timeline. False only when the layer base fails.
  bool init();

  // --- Members -------------------------------------------------------------
  // Arrays of numbered nodes hold node n at index n - 1.

  SkeletonAnimation* hangingSkeleton = nullptr;
  SkeletonAnimation* caterpillarSkeleton = nullptr;
  SkeletonAnimation* dogSkeleton = nullptr;
  engine::Sprite* backgroundSprite = nullptr;
  engine::Sprite* standSprite = nullptr;
  engine::Sprite* crownSprite = nullptr;
  std::array<engine::Sprite*, 4> sparkleSprites{};
  /// The current touch, and where it began, in the layer's space.
  engine::Vec2 touchPoint;
  engine::Vec2 touchStartPoint;
  /// A finger drags the ball through `mouseJoint`.
  bool ballDragging = false;
  BabyAnimation* baby = nullptr;
  engine::Sprite* ballButton = nullptr;
  engine::Sprite* drumButton = nullptr;
  engine::Sprite* trainButton = nullptr;
  engine::Sprite* stackerButton = nullptr;
  engine::Sprite* keyButton = nullptr;
  engine::Sprite* pianoButton = nullptr;
  /// The static body carrying the four walls, and the ball (owned by the world).
  b2Body* groundBody = nullptr;
  b2Body* ballBody = nullptr;
  b2Fixture* ballFixture = nullptr;
  engine::Sprite* ballSprite = nullptr;
  engine::Sprite* ballShadow = nullptr;
  bool ballOpen = false;
  std::unique_ptr<b2World> physicsWorld;
  /// Exists only from a grab to its release (owned by the world).
  b2MouseJoint* mouseJoint = nullptr;
  engine::Sprite* trackSprite = nullptr;
  engine::Layer* trainLayer = nullptr;
  SkeletonAnimation* trainSkeleton = nullptr;
  bool trainOpen = false;
  /// The home button; null when its picture is missing.
  engine::MenuItemImage* homeItem = nullptr;
  engine::Menu* homeMenu = nullptr;
  engine::Layer* stackerLayer = nullptr;
  /// The floor rings the child picks up (floor picture, held picture while held).
  std::array<engine::Sprite*, 5> ringShadows{};
  /// The back and front halves of each ring on the pole.
  std::array<engine::Sprite*, 5> rings{};
  std::array<engine::Sprite*, 5> ringFronts{};
  /// The ring in the finger (0: none) and the one the pole takes next (6: all on).
  int heldRing = 0;
  int nextRing = 0;
  engine::Sprite* stackerBase = nullptr;
  engine::Sprite* stackerShadow = nullptr;
  /// Where the held ring came from (layer space).
  engine::Vec2 ringReturnPoint;
  bool stackerOpen = false;
  SkeletonAnimation* keySkeleton = nullptr;
  bool keyOpen = false;
  engine::Layer* pianoLayer = nullptr;
  engine::Sprite* pianoBack = nullptr;
  engine::Sprite* pianoTop = nullptr;
  /// Keys 1 to 9 from the left.
  std::array<engine::Sprite*, 9> pianoKeys{};
  bool pianoOpen = false;
  /// The key carrying the slide mark, and the key a slide sounded last.
  int pianoLastKey = 0;
  int pianoCurrentKey = 0;
  bool drumOpen = false;
  engine::Sprite* smallDrum = nullptr;
  engine::Sprite* smallDrumFlash = nullptr;
  engine::Sprite* bigDrum = nullptr;
  engine::Sprite* bigDrumFlash = nullptr;
  engine::Layer* drumLayer = nullptr;
  /// Effect ids: the last decor tap sound, the train's and the key toy's
  /// looping sounds.
  unsigned decorEffectId = 0;
  unsigned trainSoundId = 0;
  unsigned keySoundId = 0;
  /// The landing sound's pending and played flags.
  std::array<bool, 2> ballFallSoundFlags{};
  /// The room's current voice line; each toy's prompt stops it first.
  unsigned voiceEffectId = 0;

  // --- Entry, home and back ------------------------------------------------

  /// The home button: the home-and-back rule with the tap sound.
  void levelMethod();
  /// Switch the engine's event dispatcher as a whole on / off.
  void Touch_Enable();
  void Touch_Disable();
  /// "TapButton.mp3" once; an effect of an empty name (no sound). Unused.
  void Tap_Sound();
  void Entry_Sound();
  /// 1.0 s after entry: the intro voice and the baby's three claps.
  void Start_Vocal();
  /// The back key (6): the home-and-back rule without the tap sound.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  // --- Touches ---------------------------------------------------------------

  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
  /// What a cancelled touch would do (the point, the home button shown, the
  /// ball released); the listener has no cancel callback, so nothing calls it.
  void onTouchesCancelled(engine::Touch* touch, engine::Event* event) override;

  // --- Toys ------------------------------------------------------------------
  // An open operation plays the toy's voice line (stopping the room's last
  // one), sets its open flag and brings the toy out; a close clears the flag
  // and puts the toy away.

  /// Closes every toy: drum, piano, key toy, stacker, ball, train.
  void CloseAllToys();
  void OpenBall();
  void CloseBall();
  void Open_Drum();
  void Close_Drum();
  void OpenTrain();
  /// The end of a train run: the run's sound stops and the track folds up.
  void StopTrain();
  void CloseTrain();
  void Open_Stacker();
  void Close_Stacker();
  void Open_Key();
  void Close_Key();
  void Open_Piano();
  void Close_Piano();

  // --- The baby ----------------------------------------------------------------

  /// Half the time, while the baby idles ("Idle", "Idle_EB", "Left",
  /// "Right" on track 0), the laugh reaction.
  void LaughAnimation();
  /// The baby's idle cycle / voice listening on / off.
  void ToyViewIdleAnimation();
  void ToyViewStartAnimation();
  void ToyViewStopAnimation();
  /// Interrupts the baby (actions, tracks, listening) and plays `reaction`.
  void playReaction(Reaction reaction);

  // --- The ball's world --------------------------------------------------------

  /// Adds to `groundBody` an edge from (x1, y1) to (x2, y2), in points, with
  /// filter group `group`.
  void createEdge(float x1, float y1, float x2, float y2, int group);
  /// Steps the world by `dt` (whether the ball is out or not), moves the
  /// ball's sprite and shadow to its body and, while the ball is out, plays
  /// the landing sound once per landing.
  void update(float dt) override;

 private:
  friend class SceneFactory;
  ToyView();
  ~ToyView() override;

  void buildRoom();
  void buildButtons();
  void buildBall();
  void buildTrain();
  void buildStacker();
  void buildPiano();
  void buildKeyToy();
  void buildDrum();

  /// Where rings and piano keys wait before they are placed (design units).
  static constexpr engine::Vec2 kFarOff{355577, 55254};
  /// `format` with `n` in it ("TOYVIEW_Key_%d.png").
  static std::string numberedName(const char* format, int n);
  /// A hidden layer for a toy, added at the toys' z.
  engine::Layer* createToyLayer();

  void setHomeItemVisible(bool visible);
  bool openToyAt(const engine::Vec2& point);
  bool strikeDrum();
  void grabKey();
  void releaseKey();
  void tapDecor();
  bool grabBall();
  void dragBall();
  void releaseBall();
  void updateBallSprites();
  void playLandingSound();
  void pickRings();
  bool dragRing();
  void placeHeldRing();
  void returnRing();
  bool strikePianoKey();
  bool slidePianoKey();
  void soundPianoKey(int key);
  void unpressPianoKeys(int except);
};
