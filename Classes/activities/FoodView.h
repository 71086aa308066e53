#pragma once

#include <array>
#include <string>

#include "activities/ActivityScene.h"
#include "common/CCSkeletonSprite.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

class BabyAnimation;

/// The feeding scene (activity 6): a kitchen with the baby in it, a
/// two-page panel of eight foods along the bottom, a pointing hand and a
/// home button. The child drags a food from the panel to the baby's mouth;
/// the baby eats it with bite frames, a burst drawn with the food's own
/// picture and a random reaction. A food let go anywhere else goes back to
/// its thumb. The kitchen's objects answer taps with small animations, some
/// with a glance of the baby.
///
/// Entry: the baby slides in from the right and plays its hungry intro;
/// the thumbs of page 1 pop in; the prompt plays at 0.5 s, the back key
/// comes on at 1.0 s and the hand starts at 1.5 s. Input stays on from the
/// start: a pick or a glance cuts the intro.
///
/// Feeding states (`selectedFood`, `isFoodMoving`): Free (0, false), Holding
/// (n, true: food n follows the finger that picked it), Eaten (0, true: the
/// food met the mouth, the finger is still down). Only the touch that
/// picked moves or returns a held food; other touches are ignored while it
/// is down (one that ended unheard, as a cancelled touch does, holds
/// nothing back).
///
/// Positions are design points times the design factors; the tall-screen
/// layout lifts the top row by 2 x `I5_Width` and lowers the panel row by
/// as much, and squeezes the layer to 0.8 in y. Hit tests use the layer's
/// own space. Game thread only.
class FoodView final : public ActivityScene {
 public:
  /// The number of foods (thumbs, panel pictures, drag foods 1 to 8).
  static constexpr int kFoodCount = 8;
  /// The tag of the eaten food glued to the baby's lips.
  static constexpr int kLipsFoodTag = 1253;
  /// Timer keys: the members they call.
  static constexpr const char* kStartVocalKey = "Start_Vocal";
  static constexpr const char* kStartAnimationFoodKey = "startAnimationFood";
  /// Food n's images: dragged and eaten, in the panel (and its burst), and
  /// its bite frames 1 to 4.
  static constexpr const char* kDragFoodFormat = "FoodView_MainFruit_%d.png";
  static constexpr const char* kPanelFoodFormat = "FoodView_PanelFruit_%d.png";
  static constexpr const char* kBiteFormat = "FoodView_MainFruit_%d_%d.png";
  /// A file name from a format with one or two numbers.
  static std::string imageName(const char* format, int n);
  static std::string imageName(const char* format, int n, int m);

  /// A new autoreleased layer; null when `init` fails.
  static FoodView* create() { return createInitialized<FoodView>(); }
  /// A new autoreleased scene holding a new layer.
  static engine::Scene* createScene() { return createSceneWith<FoodView>(); }

  /// Builds the scene: `isFoodView`, the host calls, the preloads, the
  /// kitchen, the panel and the hand, the foods, the thumbs popping in, the
  /// baby sliding in with its hungry intro, the prompt and back-key timers,
  /// the touch listener and the tall-screen squeeze. False only when the
  /// layer base fails.
  bool init();
  /// Does nothing; never scheduled.
  void update(float delta) override;

  /// Touch begin: the hand stops on the baby's zones; a pick; the paging.
  /// Always true.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  /// Touch move: the held food rides above the finger and is eaten when it
  /// meets the mouth.
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Touch end: the home test first, the release log, the return of a held
  /// food, then the kitchen taps for a touch that moved at most 10 points.
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  /// Plays the entry prompt once.
  void Start_Vocal();
  /// Plays "TapButton.mp3" once (a pick).
  void Tap_Sound();
  /// The baby's next idle (`BabyAnimation::IdleAnimation`).
  void IdleAnimationFood();
  /// The host listens again (`BabyAnimation::start_Animation`).
  void startAnimationFood();
  /// One 1.2 s pass of the hand from the panel towards the baby, which
  /// starts the next.
  void StartIndication();
  /// Hides the hand and parks it for good.
  void StopIndication();
  /// Does nothing.
  void Entry_Sound();
  /// Switch the engine's event dispatching as a whole on / off; nothing in
  /// the scene calls them.
  void Touch_Enable();
  void Touch_Disable();

  /// Shows panel page 1 (foods 1 to 4, the next button) or 2 (foods 5 to 8,
  /// the previous button); the shown thumbs pop in one after the other.
  void showPanelPage(int page);

  // --- Members (the children are owned by the layer) ---------------------

  BabyAnimation* baby = nullptr;
  /// The copy of the eaten food on the baby's lips (tag `kLipsFoodTag`, a
  /// child of the skeleton); null before the first meal. Held counted, so
  /// it stays valid after the skeleton lets it go.
  engine::RefPtr<CCSkeletonSprite> lipsFood;
  /// The kitchen; `background` also locks picks (a 1.0 s delay).
  engine::Sprite* background = nullptr;
  engine::Sprite* chimney = nullptr;
  engine::Sprite* cup = nullptr;
  engine::Sprite* fridge = nullptr;
  engine::Sprite* bigDoor = nullptr;
  engine::Sprite* smallDoor = nullptr;
  engine::Sprite* ovenBody = nullptr;
  /// Opacity 255: closed; 254: open.
  engine::Sprite* ovenDoor = nullptr;
  engine::Sprite* redLight = nullptr;
  engine::Sprite* blueLight = nullptr;
  engine::Sprite* greenLight = nullptr;
  engine::Sprite* kettle = nullptr;
  engine::Sprite* pictureFrame1 = nullptr;
  engine::Sprite* pictureFrame2 = nullptr;
  /// The latest touch point and where the current touch began (layer space).
  engine::Vec2 touchPoint;
  engine::Vec2 touchStartPoint;
  engine::Sprite* panel = nullptr;
  engine::Sprite* nextButton = nullptr;
  engine::Sprite* previousButton = nullptr;
  engine::Sprite* hintHand = nullptr;
  /// By food number; entries 1 to 8 used.
  std::array<engine::Sprite*, 20> thumbs{};
  std::array<engine::Sprite*, 20> panelFoods{};
  std::array<engine::Sprite*, 20> dragFoods{};
  /// The food being dragged (1 to 8), 0 when none.
  int selectedFood = 0;
  /// Foods eaten since the scene opened.
  int eatenCount = 0;
  engine::Sprite* homeButton = nullptr;

 private:
  friend class SceneFactory;
  FoodView() = default;
  ~FoodView() override = default;

  void buildKitchen();
  void buildFoods();
  void startBaby();

  // Feeding.
  // A touch other than the one holding the food, while that one is down.
  bool isOtherTouch(const engine::Touch* touch) const;
  bool canPick(int n) const;
  void pickFood(int n, int touchId);
  bool meetsMouth() const;
  void eatFood();
  void returnFood();
  // Food `n`'s copy parked off screen, its picture back on its thumb.
  void parkFood(int n);
  bool turnPage(const engine::Vec2& point);

  // Kitchen.
  void kitchenTaps(const engine::Vec2& point);
  void glance(const std::string& animation, const std::string& sound);
  // Stops the skeleton's actions and clears its tracks, as the scene's
  // scripted steps do, and puts the baby's listener back on: a reaction
  // cut here no longer gets to switch it on itself.
  void cutBaby();

  // The touch that picked the held food (valid while `selectedFood` is set).
  int holdingTouch_ = -1;
};
