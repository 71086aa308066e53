#pragma once

#include <array>
#include <cstdint>

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine_ext/SkeletonAnimation.h"

class BabyAnimation;

/// The outdoor playground (activity 7): a sky with a particle drift, five
/// drifting clouds, a sun and three birds, swaying grass, two breathing
/// trees and a stone, four ride buttons along the bottom (rocking horse,
/// see-saw, slide, swing), a home button and the default baby.
///
/// Rides: each ride lives in a layer of its own, hidden until its first
/// opening, and its skeleton carries its own drawing of the baby, so while
/// a ride is open the scene's baby layer is hidden and parked far away. A
/// ride button resets the buttons (`Stop_Button_Actions`), closes the open
/// ride (`HideAll`) and opens its ride 0.1 s later. The rocking horse, the
/// see-saw and the swing idle through 17 clips and time out after 15 s; the
/// slide runs once and waits at its foot. Every timeout and every slide run
/// ends in `Show_Character`, which gives the baby back. A closed ride is out
/// of sight by its scale (horse, swing and slide layers) or its place
/// (see-saw); its layer stays visible.
///
/// Play: holding the open horse, see-saw or swing climbs its speed ladder
/// (509 clips with their sounds); after the release the ride finishes its
/// clip, climbs down, idles and times out 15 s later. The slide baby waiting
/// at the foot can be grabbed, dragged and dropped on the top for another
/// run (anywhere else it eases back). The sun reacts to a tap.
///
/// Marks kept in opacities, which look the same on screen: a ride skeleton
/// at 254 is held (or the slide baby grabbed, the sun busy), at 255 ready.
/// Every opening makes its ride ready, whatever a close left.
///
/// Input: the engine's single event dispatcher is switched as a whole
/// (`Touch_Disable`, `Touch_Enable`): off from 1.0 s to 5.0 s after entry,
/// and for 2 s after a ride button or a return of the baby. The timed
/// unlock of `Stop_Button_Actions` keeps a pending due time
/// (`PendingUnlock::KeepFirst`).
///
/// Positions are design points times the design factors (POSX, POSY); the
/// layer is squeezed to 0.8 in y on the tall-screen layout, and touch points
/// are read in the layer's own space, which undoes the squeeze.
///
/// The scene owns every node through its children; the members below are
/// plain pointers into that tree. Game thread only.
class PlayGroundView final : public ActivityScene {
 public:
  /// Timings of the scene, in seconds.
  static constexpr float kEntryDelay = 1.0f;
  static constexpr float kEntryInputOff = 4.0f;
  static constexpr float kEntryListenDelay = 5.5f;
  static constexpr float kOpeningDelay = 0.1f;
  static constexpr float kButtonInputOff = 2.0f;
  static constexpr float kRideTimeout = 15.0f;
  static constexpr float kReturnListenDelay = 3.86f;
  /// Local z orders in the layer.
  static constexpr int kBabyZOrder = 3;
  static constexpr int kHintZOrder = 50;
  static constexpr int kHomeZOrder = 25;
  static constexpr int kButtonZOrder = 8;
  static constexpr int kGrassZOrder = 5;
  static constexpr int kRideLayerZOrder = 3;
  /// The opacities that mark a ride skeleton ready and held.
  static constexpr uint8_t kReadyOpacity = 255;
  static constexpr uint8_t kHeldOpacity = 254;
  /// Where `HideAll` parks the baby layer and `Stop_Button_Actions` the
  /// hint (window points, not scaled).
  static constexpr engine::Vec2 kBabyParking{654654, 654654};
  static constexpr engine::Vec2 kHintParking{564645, 56456};

  /// The rides, in the order of the ride buttons' test.
  enum class Ride { Horse, Seesaw, Swing, Slide };

  /// A new autoreleased layer; null when `init` fails.
  static PlayGroundView* create() { return createInitialized<PlayGroundView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<PlayGroundView>(); }

  /// Builds the scene (the node table, the baby, the entry timers, the
  /// touch listener, the tall-screen squeeze). True.
  bool init();

  // --- Members, in the scene's order ---------------------------------------

  /// The drifting clouds, 1 to 5.
  std::array<engine::Sprite*, 5> clouds{};
  /// The flying birds, 1 to 3.
  std::array<SkeletonAnimation*, 3> birds{};
  /// The sun, drawn mirrored.
  SkeletonAnimation* sunSkeleton = nullptr;
  /// The scene's baby (default form), at z 3.
  BabyAnimation* baby = nullptr;
  engine::Sprite* background = nullptr;
  /// "Tap-And-Hold.png", blinked when a held ride opens; transparent and
  /// parked otherwise.
  engine::Sprite* holdHint = nullptr;
  /// The current touch point in the layer's space.
  engine::Vec2 touchPoint;
  engine::Sprite* grass1 = nullptr;
  engine::Sprite* grass2 = nullptr;
  engine::Sprite* pinkTree = nullptr;
  engine::Sprite* tree2 = nullptr;
  engine::Sprite* stone = nullptr;
  engine::Sprite* horseButton = nullptr;
  engine::Sprite* seesawButton = nullptr;
  engine::Sprite* swingButton = nullptr;
  engine::Sprite* slideButton = nullptr;
  /// The shadow under the baby at the foot of the slide.
  engine::Sprite* slideShadow = nullptr;
  engine::Layer* horseLayer = nullptr;
  engine::Layer* seesawLayer = nullptr;
  engine::Layer* swingLayer = nullptr;
  engine::Layer* slideLayer = nullptr;
  /// The home button; an action running on it blocks home and back.
  engine::Sprite* homeButton = nullptr;
  engine::Sprite* swingFrame = nullptr;
  SkeletonAnimation* horseSkeleton = nullptr;
  SkeletonAnimation* seesawSkeleton = nullptr;
  SkeletonAnimation* swingSkeleton = nullptr;
  SkeletonAnimation* slideSkeleton = nullptr;
  /// The slide baby waits at the foot of the slide and may be grabbed.
  bool isSlideReady = false;
  engine::Sprite* slideFrame = nullptr;
  /// Which ride is open (at most one).
  bool isSlideOpen = false;
  bool isSwingOpen = false;
  bool isHorseOpen = false;
  bool isSeesawOpen = false;
  /// Where `slideSkeleton` stood when the child grabbed it.
  engine::Vec2 slideStartPosition;

  // --- Entry, input and voice listening --------------------------------------

  /// 1.0 s after entry: listening off, the entry voice, input off for 4 s,
  /// listening on 5.5 s later.
  void Start_Vocal();
  /// The host's voice listening off / on, through the baby layer.
  void stopAnimationGround();
  void startAnimationGround();
  /// Switch the engine's event dispatcher on / off as a whole.
  void Touch_Enable();
  void Touch_Disable();

  // --- Rides ------------------------------------------------------------------

  /// The reset every change of ride runs: the hint stopped, transparent
  /// and parked; the ride buttons' actions stopped and their rotation 0;
  /// every sound effect stopped; input off for 2 s (a pending unlock keeps
  /// its time); the three ride checks unscheduled.
  void Stop_Button_Actions();
  /// Closes the open ride: the baby layer hidden, listening off, the baby
  /// parked with its actions stopped and tracks cleared, the open ride put
  /// away (its pending timeout cancelled), every open flag cleared.
  void HideAll();
  /// The openings, each run 0.1 s after its ride button: the hold hint
  /// (held rides), a voice line drawn with `arc4random`, the open flag, the
  /// layer shown, the entrance, the idle clips and the timeout.
  void Open_HorseRiding();
  void Open_SeaSaw();
  void Open_Swing();
  /// The slide: a voice line, one run down the slide to its foot, the wait
  /// there, the prompt, and 7.14 s after reaching the foot the close and
  /// the baby's return.
  void Open_Slider();
  /// The wait at the foot: `isSlideReady` set and 500 idle clips drawn
  /// ("Idle" even, "Idle_EB" odd).
  void Slide_IdleAnimation();
  /// Close the swing / the slide: its open flag cleared and its layer
  /// shrunk to nothing (not hidden).
  void SwingHide();
  void SlideHide();
  /// The baby's return: the reset, listening on 3.86 s later, a praise,
  /// the baby shown at (0, 0) at full size and idling, its own listener on,
  /// every open flag cleared.
  void Show_Character();

  /// The ride-button branch of a touch end for the button of `ride`, also
  /// used by the scene catalogue to open a ride: the reset, the tap sound,
  /// the button's pulse and wobble, input off, `HideAll`, the opening 0.1 s
  /// later and input back on 2 s later. Nothing for the ride that is open.
  void pressRideButton(Ride ride);

  // --- The speed ladder of the held rides ------------------------------------

  /// The release checks, one per held ride, each a per-frame callback of the
  /// layer (keyed by its own name) from a touch up on its held ride until
  /// the clip playing then has played to its end (or the ride's track is
  /// empty). Then: the ride ready again (opacity 255), the ended clip
  /// logged, the rest of the climb dropped, the descent that clip calls for
  /// queued with its sounds, ten looped idles drawn and queued, and the
  /// timeout of the ride started again.
  void CheckHorseAnimationComplete();
  void CheckSeasawAnimationComplete();
  void CheckSwingAnimationComplete();

  // --- Touches ----------------------------------------------------------------

  /// Stores the point, then: the slide grab (the waiting slide baby, on the
  /// foot of the slide); the hold of the open horse, see-saw or swing when
  /// the point is on it and it is ready (its whole climb of 509 clips and
  /// sounds queued). True for every touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Stores the point; a grabbed slide baby hangs 100 units below it.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Stores the point, clears `disableTapAnimation` while the baby is
  /// hidden (it never hears such a touch), then in this order, each step
  /// only when no earlier one ended the handling: the home button shown;
  /// home (ends); the release of a held ride (its check scheduled wherever
  /// the finger lifts; ends when on the ride); the drop of a grabbed slide
  /// baby (on the top of the slide a new run, which ends; elsewhere it eases
  /// back); the sun (ends); the ride buttons (first match); the release
  /// point logged.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  friend class SceneFactory;
  PlayGroundView() = default;
  ~PlayGroundView() override = default;

  // How a held ride comes in, how it leaves at its timeout, and how its
  // fast variant is drawn (arc4random() & 3, or % 3).
  enum class Entrance { ScaleSkeleton, SlideIn, ScaleLayer };
  enum class Leave { Shrink, SlideOut, SwingHide };
  enum class VariantDraw { LowTwoBits, ModuloThree };

  // One ride of the family the child drives by holding.
  struct HeldRide {
    bool PlayGroundView::*open;
    engine::Layer* PlayGroundView::*layer;
    SkeletonAnimation* PlayGroundView::*skeleton;
    // Design point.
    engine::Vec2 hint;
    // The voice line is voices[arc4random() % voiceDraw].
    unsigned voiceDraw;
    std::array<const char*, 4> voices;
    Entrance entrance;
    // The plain and the "_EB" idle clip.
    const char* idle;
    const char* idleEB;
    Leave leave;
    // Seconds between the leave and `Show_Character`.
    float returnWait;
    // The speed ladder: the release check and its timer key, the prefix of
    // the ride's own clip and sound names, its speed and transition clips
    // (names differ in case between the rides), the fast variants (null
    // past the last) and the Mid clips of a descent from fast.
    void (PlayGroundView::*check)();
    const char* checkKey;
    const char* prefix;
    const char* slow;
    const char* mid;
    const char* fast;
    const char* slowToMid;
    const char* fastToMid;
    std::array<const char*, 4> variants;
    VariantDraw variantDraw;
    int descentMids;
  };
  static const std::array<HeldRide, 3> kHeldRides;

  void buildNodes();
  void startDrifting();
  void openHeldRide(const HeldRide& ride);
  void runRideTimeout(const HeldRide& ride, SkeletonAnimation* skeleton);
  engine::Sprite* rideButton(Ride ride) const;
  bool isRideOpen(Ride ride) const;
  void openRide(Ride ride);

  // The ladder (touch down, touch up, the check of one ride).
  void holdRide(const HeldRide& ride);
  bool releaseRide(const HeldRide& ride);
  void checkRide(const HeldRide& ride);

  // The slide run from the top: the clip, its sound, the moves to the foot,
  // the wait and the close; `freeAtFoot` marks the baby free (opacity 255)
  // when it reaches the foot.
  void runSlide(bool freeAtFoot);
  void grabSlide();
  void dragSlide();
  // True when the drop ended the handling (a new run).
  bool dropSlide();
  // True when the sun took the touch.
  bool tapSun();

  // The open ride's timeout has come and it is leaving (or about to give the
  // baby back): a hold then would stop the leave and the return half done.
  bool rideLeaving_ = false;
};
