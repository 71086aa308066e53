#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine_ext/SkeletonAnimation.h"

class CCGesture;
class CCSkeletonSprite;

/// The talking baby: a layer that every activity scene and the
/// activity-select screen place into their own layer.
///
/// Construction reads the scene flags (`isToyView`, `isBathView`,
/// `isDiperView`, `isBedView`, `isDressupView`) and builds the form of the
/// scene being made: its skeleton, the four invisible hit zones over head,
/// tummy and legs, the shadow under its feet, the slots that scene hides,
/// its own touch listener and three gesture recognizers (a triple tap and a
/// left and a right swipe) on the skeleton. The form is fixed then; the
/// behaviour reads the flags afresh at each event.
///
/// Ownership: make it with `create` (autoreleased) and add it to the
/// scene's layer; the node tree is then its only owner and it is released
/// with the scene. The zones and the skeleton are children of the layer;
/// the shadow, the face smudge, the drop-shadow copy and the recognizers
/// are children of the skeleton. The member pointers below do not retain
/// them; only the listener is held (also by the event dispatcher).
///
/// While the layer is in the running scene it polls the host's voice
/// events once per frame (`update`) and counts the seconds it has been
/// awake (`timer`, every 1.0 s). Once a scene starts it with
/// `IdleAnimation`, the idle chain keeps itself going: action sequences on
/// the skeleton, each ending with the call that starts the next. Every reaction (voice, tap, triple tap,
/// swipe, stroke) stops the skeleton's actions and sounds, plays its
/// animation with its sound and returns to the idle chain and to the host's
/// listening. Whoever stops the skeleton's actions for a scripted step
/// restarts the chain afterwards with `IdleAnimation`.
///
/// Sizes and positions are design units times the design factors `POSX`
/// and `POSY` taken when the call is made; touch points are in the layer's
/// node space. Game thread only.
class BabyAnimation final : public engine::Layer {
 public:
  /// The skeleton's opacity that marks it busy (held by a scene's scripted
  /// step): single and triple taps are ignored while it is set. The diaper
  /// and bedtime forms start at it; 255 lets taps through.
  static constexpr uint8_t kBusyOpacity = 254;
  /// The clothing of the dress-up skeleton: every slot whose name contains
  /// one of these parts is a piece of an outfit or a goggle. The undressed
  /// forms hide them all, and so does every change of outfit first.
  static constexpr std::array<const char*, 9> kClothingSlotParts{
      "cap_",          "Leg_Cloth",    "Body_Cloth",    "Body2_Cloth", "L_Hand_Cloth",
      "L_Hand2_Cloth", "R_Hand_Cloth", "R_Hand2_Cloth", "Goggle"};

  /// A new autoreleased baby for the current scene flags. The embedding
  /// scene sets its flag first, then adds the layer to its own layer (with
  /// its own z order and position). Clears `disableTapAnimation`, so a mark
  /// left by an earlier screen's touch does not swallow the first tap on the
  /// new baby. Never null.
  static BabyAnimation* create();
  /// A new autoreleased scene holding a new baby layer.
  static engine::Scene* createScene();

  // --- Members -----------------------------------------------------------

  /// "CharacterShadow.png" under the feet, a child of the skeleton at
  /// opacity 0 (also hidden in the diaper and bedtime forms); null in the
  /// toy room and the bath play forms.
  engine::Sprite* shadowSprite = nullptr;
  /// The current touch point in the layer's space: written at touch begin,
  /// move and end by the layer's own listener (not while it is off).
  engine::Vec2 touchPoint;
  /// Where the current touch began, in the layer's space.
  engine::Vec2 touchStartPoint;
  /// Seconds awake: 1 after construction, +1 per `timer` tick, tired above
  /// 180, set to 25 by every tired or sleepy reaction.
  int awakeSeconds = 0;
  /// The layer's own one-by-one touch listener (not swallowing), switched
  /// by `Touch_Enable` / `Touch_Disable`; registered for this layer.
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
  /// World position of the bone "L_EyeBall" in the skeleton's space, taken
  /// by `Eye_Rotation_Began` ((0, 0) when the skeleton lacks that bone).
  engine::Vec2 leftEyeOrigin;
  /// The same for the bone "R_EyeBall".
  engine::Vec2 rightEyeOrigin;
  /// The 21 idle animation names, filled at construction; the repeats
  /// weight the random choice of a plain idle.
  std::vector<std::string> idleAnimations;
  /// The face smudge of the bath play form ("FaceDust.png" on the bone
  /// "bone5"); null in every other form.
  CCSkeletonSprite* faceDust = nullptr;
  /// The current touch began inside the skeleton's bounding box and the
  /// scene's body box.
  bool touchStartedOnBody = false;
  /// A stroke is running.
  bool isPetting = false;
  /// The baby. Scenes drive it directly for their scripted steps (set, add
  /// and clear animations, run and stop actions, opacity, visibility,
  /// position, slots). Opacity 254 marks it busy: taps are ignored then.
  SkeletonAnimation* skeleton = nullptr;
  /// "Toy", "Bath" or "Dressup": the first part of every reaction sound
  /// name ("<viewName>_<animation>.mp3").
  std::string viewName;
  /// The invisible hit zones ("LEVELSCREEN_BATH.png" scaled per form):
  /// their bounding boxes in the layer's space are what taps test, in the
  /// order head, tummy, left leg, right leg.
  engine::Sprite* headZone = nullptr;
  /// The leg on the viewer's left (the "Tickling_Leg_L" side).
  engine::Sprite* leftLegZone = nullptr;
  /// The leg on the viewer's right (the "Tickling_Leg_R" side).
  engine::Sprite* rightLegZone = nullptr;
  /// The tummy.
  engine::Sprite* tummyZone = nullptr;

  // --- Touch switch -----------------------------------------------------

  /// Switch the layer's own listener on / off. The recognizers are not
  /// affected: triple taps and swipes still reach the baby while it is off.
  void Touch_Enable();
  void Touch_Disable();

  // --- Voice-repeat cycle -----------------------------------------------

  /// Per frame: while `music` is 0 stops the host's sound; then polls the
  /// bool keys "TalkingEventStartTalking", "TalkingEventEndTalking",
  /// "TalkingEventPlayTalking", "TalkingEventPlayEndedTalking" in this
  /// order, and for each one set clears it (flushed) and runs its handler.
  /// A key is cleared even when its handler then does nothing, so several
  /// events of one kind within a frame count as one.
  void update(float delta) override;
  /// The child started talking: stops every sound effect and listens.
  /// Nothing in the diaper scene before its main sequence is done.
  void TalkingEventStartTalking();
  /// The child stopped talking: nothing (the listening goes on).
  void TalkingEventEndTalking();
  /// The host plays the voice back: lip-sync (or, with the sound off, one
  /// short answer, then idle and listening again). Nothing in the diaper
  /// scene before its main sequence is done.
  void TalkingEventPlayTalking();
  /// Playback ended: back to idle, or when tired, one time in five, a tired
  /// animation with its sound, idle, and 1.0 s later listening again.
  /// Nothing while the sound is off or the diaper scene is locked.
  void TalkingEventPlayEndedTalking();
  /// Stops the skeleton's actions, clears its tracks and queues "Hear1_1"
  /// then 51 random "Hear1_2" / "Hear1_2_EB". Nothing restarts the idle
  /// chain after them.
  void ListenAnimation();
  /// Sound on: stops the skeleton, queues "Hear1_3" then 51 random
  /// "Lipsing" / "Lipsing_EB". Sound off: one answer ("Hear1_3" in the
  /// bath, diaper and bedtime scenes, else "Hear1_3_2"), then
  /// `IdleAnimation` and `start_Animation`.
  void SpeakingAnimation();
  /// Asks the host to listen for the child's voice; never in the bedtime
  /// scene, and in the diaper scene only once its main sequence is done.
  void start_Animation();
  /// Asks the host to stop listening (always).
  void stop_Animation();

  // --- Idle, tiredness and sleepiness -----------------------------------

  /// One second more awake (no upper bound).
  void timer();
  /// True when `awakeSeconds` is above 180.
  bool isTired() const;
  /// Sets `awakeSeconds` to 25 and returns one of "Idle_Sad", "Sad",
  /// "Sleepy", "Yawn", "Touch4" by a random number modulo 5. The skeleton
  /// argument is not used.
  std::string getRandomTiredAnimation(SkeletonAnimation* skeleton);
  /// Plays the next link of the idle chain: a plain idle from
  /// `idleAnimations` with its sound, or (outside the activity-select
  /// screen) when tired half the time one of "Yawn", "Tired", "Sleepy", and
  /// when rested one time in twelve a tired animation. Does not stop the
  /// skeleton's running actions, except in that occasional tired branch,
  /// which therefore ends like a reaction does: the host is asked to listen
  /// and the listener is switched on again. In the default form a plain
  /// idle or the occasional tired branch shows the leg slots.
  void IdleAnimation();
  /// Puts every slot of the skeleton (not of a drop-shadow copy) back to
  /// its setup pose and hides the current scene's slots again, as
  /// construction does.
  void HideSlotInner();
  /// `IdleAnimation` as a one-shot timer of this layer, `delay` seconds
  /// from now (key "IdleAnimation"; a pending one keeps its due time), and
  /// its cancellation. Scenes that stop the skeleton for a scripted step
  /// restart the idle chain this way.
  void scheduleIdleAnimation(float delay);
  void cancelIdleAnimation();

  // --- Touches: taps, triple taps, swipes and strokes ---------------------

  /// Touch begin: stores the point; false (the touch is not taken) while
  /// the skeleton is hidden; marks a begin on the body.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  /// Touch move: stores the point; starts or ends a stroke.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  /// Touch end: stores the point; ends a running stroke; a touch that moved
  /// less than 10 units makes a single tap unless `disableTapAnimation` is
  /// set; then clears `disableTapAnimation`. Nothing while the skeleton is
  /// hidden.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  /// The single-tap reaction of the first zone containing `point` (layer
  /// space); nothing while the skeleton is hidden or at opacity 254.
  void Tap_Animation(const engine::Vec2& point);
  /// The triple-tap reaction of each zone containing `touchPoint` (only
  /// the first when tired); the layer's listener is off until it ends.
  void onTap(CCGesture* gesture);
  /// The swipe turns ("Turn" left, "Turn2" right), only in the scenes that
  /// allow them; the layer's listener is off until they end.
  void onSwipeLeft(CCGesture* gesture);
  void onSwipeRight(CCGesture* gesture);

  // --- Eye tracking -----------------------------------------------------

  /// Takes both eye origins and tracks `touchPoint` every frame (scheduled
  /// once; a second call only takes the origins afresh). The eye tracking
  /// leaves alone an eye whose bone the skeleton lacks.
  void Eye_Rotation_Began();
  /// Shifts each eye image by 2 % of the way from its origin to
  /// `touchPoint` (read as a world point), in skeleton units.
  void Eye_Rotation_Move();
  /// Stops tracking, stops the skeleton's actions, clears its tracks and
  /// puts both eye images back unshifted. May be called while not
  /// tracking.
  void Eye_Rotation_End();

 private:
  BabyAnimation();
  ~BabyAnimation() override;

  // The construction steps after the listener is set up: zones, skeleton of
  // the form, shadow, dress-up lift, hidden slots, idle list, recognizers,
  // and the per-frame update and the one-second timer (both start when the
  // layer enters the running scene). Run once, by the constructor.
  void createActor();

  // One clip of a reaction: its animation, queued on track 0, and the sound
  // played for exactly the animation's length ("": silent).
  struct ReactionClip {
    std::string animation;
    std::string sound;
  };
  // What follows a reaction's clips, in this order.
  struct ReactionEnd {
    // HideSlotInner before the idle (the turns undo their slot changes).
    bool resetSlots = false;
    // Seconds between the idle and start_Animation (0: no pause step).
    float pause = 0;
    // start_Animation, then Touch_Enable.
    bool listen = true;
    bool touchOn = true;
  };

  // The steps every reaction ends with, after it has stopped what it stops:
  // queues `clips` on track 0 (the first one set at once instead when
  // `setFirst`), runs one sequence of CCSoundAction steps beside them (a
  // silent clip is a delay; none when no clip has a sound) and the closing
  // sequence: a delay of the clips' total length, [HideSlotInner],
  // IdleAnimation, [pause], [start_Animation], [Touch_Enable].
  void playReaction(const std::vector<ReactionClip>& clips, const ReactionEnd& end, bool setFirst = false);
  void stopEverything();
  void hideSceneSlots();
  void playTired();
  void turn(const char* animation);
  void startStroke();
  void endStrokeLeaving();
  void endStrokeClosing();
  void stopStroke();
  std::string reactionSound(const std::string& animation) const;
  bool isOnBody(const engine::Vec2& point) const;
};
