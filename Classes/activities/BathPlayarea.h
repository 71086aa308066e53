#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;
class CCSkeletonSprite;

/// The bath itself: the dirty-faced baby sits in the tub of a candle-lit
/// bathroom and the child washes him with five tools in a fixed order:
/// soap, shampoo, shower, hair dryer and towel. The soap lies on the table
/// from the start; every later tool waits off screen as a thumbnail that
/// slides onto the table when the step before it is finished.
///
/// Foam and drops are bone sprites glued to the baby's skeleton: 58 body
/// spots and 11 head spots (an arch over "bone5"), each with one foam and
/// one drop sprite on the same bone. All 138 exist from the start at
/// opacity 0; the drops of the odd spots are hidden for good.
///
/// Touches go to this layer's own listener (not swallowing, so the baby's
/// listener and recognizers see them too), switched by `Touch_Enable` and
/// `Touch_Disable`; the back key to its key listener, off for the first
/// second. Both listeners are the base's (`getTouchListener`,
/// `getKeyListener`). Home and back follow the rule of `ActivityScene`.
///
/// Busy markers: a tool piece at opacity 254 is the tool in hand; soap 1 at
/// 254 means the soaping has begun; the baby's skeleton at 254 makes the
/// baby ignore taps; a running action on `background` is the prompt lock
/// (a voice prompt plays), on `homeButton` the home lock.
///
/// Tools (the touch side, BathPlayareaTools.cpp): a touch begin
/// picks the first of soap, shampoo, shower, dryer and towel whose touched
/// area (soap 2 itself, or the tool's thumbnail) holds the point and whose
/// piece runs no action; the piece follows the finger 44 units above it
/// and sets `workRect`; the touch end (or a cancel) releases it.
///
/// Steps (BathPlayareaSteps.cpp): every frame the tool in hand works the
/// spots whose world position lies in `workRect` and keeps the baby
/// playing its part; `isSoapDone`, at the tool's check interval, completes
/// the step once every spot is done; the piece then goes home, the next
/// thumbnail slides in and a voice prompt plays under the prompt lock.
///
/// Ownership: the scene of `createScene` owns the layer; the node tree owns
/// everything else (the baby's skeleton owns the foam and drop sprites, a
/// tool its particle system). The members below do not retain. Game thread
/// only.
class BathPlayarea final : public ActivityScene {
 public:
  /// Entries of the spot arrays (more than the spots, as the scene has them).
  static constexpr int kBodySpotSlots = 70;
  static constexpr int kHeadSpotSlots = 20;
  /// The opacity marking a piece in hand (or soaping begun).
  static constexpr uint8_t kBusyOpacity = 254;
  /// The squeeze of the layer on tall screens (absolute).
  static constexpr float kTallLayerScaleY = 0.85f;
  /// Seconds after entry at which the background's delay calls `Start_Vocal`.
  static constexpr float kStartVocalDelay = 5.9f;
  /// The timer keys: the members they call.
  static constexpr const char* kIsSoapDoneKey = "isSoapDone";
  static constexpr const char* kGenerateDropKey = "GenerateDrop";
  static constexpr const char* kStartIdleAnimationKey = "StartIdleAnimation";
  static constexpr const char* kStartAnimationKey = "Start_Animation";
  /// The design point the shampoo bottle flies to at its release, and every
  /// piece at its step's completion, before it hides: 88 above the
  /// thumbnails' rest.
  static constexpr engine::Vec2 kPieceHome{185, 199};
  /// The soap's picture in hand and back on the table (soap 2).
  static constexpr const char* kSoapImage = "Bath_Soap_2.png";
  /// Where the thumbnails stop on the table: this x, their own y.
  static constexpr float kThumbRestX = 185;
  /// The soaping area (design units, layer space): the soap held inside it
  /// keeps the baby in his soaping loop.
  static constexpr engine::Rect kSoapingArea{163, 461, 480, 380};

  /// The five tools, in the order every test goes through them.
  enum class Tool { Soap, Shampoo, Shower, Dryer, Towel };

  /// One body spot: the bone, then the drop's and the foam's position
  /// offsets (skeleton units) and scale offsets (x, y).
  struct BodySpot {
    const char* bone;
    engine::Vec2 dropOffset;
    engine::Vec2 dropScale;
    engine::Vec2 foamOffset;
    engine::Vec2 foamScale;
  };
  /// The body spots 0 to 57 and the head spots' offsets 0 to 10 (all on
  /// "bone5", scale offsets `kHeadSpotScale` on both axes).
  static std::span<const BodySpot> bodySpots();
  static std::span<const engine::Vec2> headSpots();
  static constexpr const char* kHeadSpotBone = "bone5";
  static constexpr float kHeadSpotScale = 0.3f;

  /// A new autoreleased layer; null when `init` fails.
  static BathPlayarea* create() { return createInitialized<BathPlayarea>(); }
  /// A new autoreleased scene holding a new layer at z 0.
  static engine::Scene* createScene() { return createSceneWith<BathPlayarea>(); }

  /// Builds the scene: flags (`isBathView` on, `isToyView` off), screen
  /// view, promotion off, the room (background, window, home button,
  /// rocking candles, corner toy), the baby at (0, -2W), duck and table,
  /// the touch listener, the soaps sliding in, the thumbnails and tools with
  /// the jet and the hot air, the body and head spots, the per-frame
  /// update, the entry voice, the background's 5.9 s delay before
  /// `Start_Vocal`, the tub's bubbles, the key listener (off until 1.0 s)
  /// and the 0.85 squeeze. A file the package lacks is logged and leaves
  /// that piece out (an empty sprite where a member is read later). True.
  bool init();

  /// Creates and attaches the body spots' drops and foam (called once by
  /// `init`); sets `lastBodySpot`.
  void setSoapBubble();
  /// The same for the head spots; sets `lastHeadSpot`.
  void setShampooBubble();
  /// The drops start to twinkle: every even body drop and every head drop
  /// fades in over 0.2 s and out over 1.5 + 1.5 r / 2^32 s (r one draw per
  /// drop, in that order), for ever. Called when the shampoo step hands
  /// over.
  void DropAnimationStart();

  /// The soap prompt, 5.9 s after entry: unless the soap is in hand,
  /// "APPLY SOME SOAP .mp3" under a 1.49 s prompt lock; in any case the
  /// baby's busy marker ends and the host may listen 2.0 s later.
  void Start_Vocal();
  /// One falling shampoo drop from near the bottle's top right corner, with
  /// its sound; every 0.5 s while the shampoo is in hand.
  void GenerateDrop();
  /// The baby's idle chain again (scheduled once after a release or a
  /// hand-over; a pick cancels it).
  void StartIdleAnimation();
  /// The host may listen again (scheduled once after each voice prompt).
  void Start_Animation();

  /// Per frame: the prompt lock keeps the host from listening; the tool in
  /// hand works the spots inside `workRect` (soap and shampoo: foam 0, 127,
  /// 254; shower: foam down by 127 and its drop up by 127, at most 255;
  /// dryer and towel: drops hidden) and plays the baby's part of its step.
  void update(float dt) override;
  /// The step check of the tool in hand: complete when every spot of its
  /// step is done (a spot whose sprite could not be made counts as done).
  void isSoapDone();
  /// The hand-overs, each 0.3 s after its step's completion: the old
  /// thumbnail leaves, the next slides in and touches come back on.
  void SoapExit();
  void ShampooExit();
  void ShowerExit();
  void DryerExit();
  void TowelExit();
  /// The voice prompt after step 1 to 5 under its prompt lock; any other
  /// value only stops the host's listening.
  void ToolVocal(int step);

  /// Switch this layer's touch listener on / off (the baby's own listener
  /// and recognizers keep receiving touches).
  void Touch_Enable();
  void Touch_Disable();
  /// Switch the key listener off (on: the base's `EnabledKeyBack`).
  void DisabledKeyBack();

  /// Picks a tool, or taps the duck or the corner toy. True.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Drags the tool in hand 44 units above the finger and sets `workRect`;
  /// the soap and towel rub, the shower now and then makes a remark.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Stops the tool's loop, logs the release point, shows the home button;
  /// on the home button (running no action) leaves for the activity-select
  /// screen, else releases the tool in hand.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;
  /// A touch the system cancels goes the release way (loop stopped, home
  /// shown, the tool in hand released) without the home button's test.
  void onTouchesCancelled(engine::Touch* touch, engine::Event* event) override;

  /// The piece of `tool` (soap 2 for the soap), the sprite its pick tests
  /// (soap 2, or the thumbnail) and the tool now in hand (its piece at 254;
  /// false when none is).
  engine::Sprite* toolPiece(Tool tool) const;
  engine::Sprite* toolArea(Tool tool) const;
  bool toolInHand(Tool& tool) const;

  // --- Members --------------------------------------------------------------

  /// The index of the last body / head spot: every loop over spots runs
  /// from 0 to this value inclusive (57 and 10 once the spots are made).
  int lastBodySpot = 0;
  int lastHeadSpot = 0;
  /// "Duck.png", wobbles when tapped.
  engine::Sprite* duck = nullptr;
  /// "Common_Toy_1.png" at entry; a random toy once tapped.
  engine::Sprite* cornerToy = nullptr;
  /// "PanelTable.png": carries the soap and the thumbnails.
  engine::Sprite* panelTable = nullptr;
  /// "BathWindow.png".
  engine::Sprite* bathWindow = nullptr;
  /// The three candles: shadow, candle, rocking flame, flame's glow.
  std::array<engine::Sprite*, 3> candleShadows{};
  std::array<engine::Sprite*, 3> candles{};
  std::array<engine::Sprite*, 3> candleFlames{};
  std::array<engine::Sprite*, 3> flameShadows{};
  /// The thumbnails the child touches to pick a later tool.
  engine::Sprite* shampooThumb = nullptr;
  engine::Sprite* showerThumb = nullptr;
  engine::Sprite* dryerThumb = nullptr;
  engine::Sprite* towelThumb = nullptr;
  /// The tools that follow the finger; opacity 254 marks the tool in hand.
  engine::Sprite* shampooTool = nullptr;
  engine::Sprite* showerTool = nullptr;
  engine::Sprite* dryerTool = nullptr;
  engine::Sprite* towelTool = nullptr;
  /// The water jet, a child of `showerTool` (null when it could not be read).
  engine::ParticleSystem* showerParticles = nullptr;
  /// The tub's bubbles (null when they could not be read).
  engine::ParticleSystem* tubBubbles = nullptr;
  /// "Bathview_bg.png"; a running action on it is the prompt lock.
  engine::Sprite* background = nullptr;
  /// The current touch in the layer's own space.
  engine::Vec2 touchPoint;
  /// Index 1 to 3 ("Bath_Soap_1.png" to "Bath_Soap_3.png"; entry 0 stays
  /// null): soap 1 marks the rest position (254: soaping has begun), soap 2
  /// is the piece the child drags.
  std::array<engine::Sprite*, 4> soaps{};
  /// A tool has been picked and its step is under way.
  bool toolInUse = false;
  /// Foam and drops of the body spots (entries past `lastBodySpot` stay
  /// null, as does a spot whose sprite could not be made).
  std::array<CCSkeletonSprite*, kBodySpotSlots> bodyFoam{};
  std::array<CCSkeletonSprite*, kBodySpotSlots> bodyDrops{};
  /// Drops and foam of the head spots (entries past `lastHeadSpot` null).
  std::array<CCSkeletonSprite*, kHeadSpotSlots> headDrops{};
  std::array<CCSkeletonSprite*, kHeadSpotSlots> headFoam{};
  /// The baby layer in its bath play form.
  BabyAnimation* baby = nullptr;
  /// The held tool's work area in the layer's space.
  engine::Rect workRect;
  /// The hot-air stream, a child of `dryerTool` (null when it could not be read).
  engine::ParticleSystem* dryerParticles = nullptr;
  /// "Main_Screen_menu.png"; a running action on it locks home and back.
  engine::Sprite* homeButton = nullptr;
  /// The audio id of the looping shower or dryer sound (0: none yet).
  unsigned int toolSoundId = 0;

 private:
  friend class SceneFactory;
  BathPlayarea() = default;
  ~BathPlayarea() override = default;

  // A rectangle of design units in the layer's space.
  static engine::Rect designRect(const engine::Rect& r);
  void buildRoom();
  void pickTool(Tool tool);
  void releaseTool(Tool tool);
  void tapCornerToy();
  void completeStep(Tool tool);
  // The hand-over steps every exit shares (see BathPlayareaSteps.cpp).
  struct HandOver;
  void handOver(const HandOver& step);
  void workSpots(Tool tool);
  void playBabyPart(Tool tool);
  bool isStepDone(Tool tool) const;
  void buildSoapsAndTools();
  engine::ParticleSystem* addParticles(engine::Node* parent, const char* file, const engine::Vec2& at, int z);
};
