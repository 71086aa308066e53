/*
 * Checks how a baby is built in six of its forms, who holds references to it, and when it grows
 * tired. A table gives the expected look of each tested form, and one loop builds the baby and
 * compares its skeleton, touch zones, shadow, extras, slots and gesture recognizers with it.
 * Places are kept in design units and multiplied by the window's two factors just before they are
 * compared. The two later tests build the default form and step the harness past a scene change or
 * through the seconds awake.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/CCGestureRecognizer.h"
#include "common/CCSkeletonSprite.h"
#include "common/CCSwipeGestureRecognizer.h"
#include "common/CCTapGestureRecognizer.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"
#include "game/baby/BabyFixture.h"

namespace {

using babytest::Form;
using engine::Vec2;

struct ZonePlace {
  // Both values are free of the window's factors; the test multiplies x by POSX() and y by POSY().
  // The default head at {396, 611} is therefore expected at {396, 916.5} in this window.
  Vec2 at;
  Vec2 scale;
};

// None expects no shadow sprite at all. Transparent and Hidden both expect a sprite with opacity 0
// and differ only in whether the node itself is visible.
enum class Shadow { None, Transparent, Hidden };

struct FormCase {
  Form form;
  std::string skeletonName;
  // The two scales are checked in different places: dataScale through the size of the setup pose
  // in the skeleton data, nodeScale through the scale of the node. Default uses 0.75 and 1,
  // ToyRoom 1 and 0.87, so a scale applied in the wrong place fails.
  float dataScale;
  float nodeScale;
  Vec2 feet;
  uint8_t opacity;
  const char* viewName;
  std::array<ZonePlace, 4> zones;  // head, tummy, left leg, right leg; design units
  Shadow shadow;
  bool dropShadowCopy;
  bool faceDust;
  std::vector<std::string> hiddenSlots;
  // A sample of slots that must keep alpha 1. Without it, a form that hid its whole skeleton would
  // still satisfy the hidden list.
  std::vector<std::string> shownSlots;
};

const std::vector<std::string> kCloth = {
    "cap_1_Front",    "L_Leg_Cloth1",       "Body_Cloth1",      "Body2_Cloth1", "L_Hand_Cloth1",
    "L_Hand2_Cloth1", "R_Hand_Cloth1",      "R_Hand2_Cloth1",   "01Goggle",     "Tail_Cloth5",
    "Body2",          "Hair_Cloth_1_2_3_4", "Body_Cloth_Back_9"};
const std::vector<std::string> kDiaper = {"R_Leg_Up_New",
                                          "L_Leg_Up_New",
                                          "Potty On Diaper",
                                          "Nipple-in-Mouth",
                                          "PottyonBumb_Diaper",
                                          "back part_Diaper",
                                          "unfold top copy 2_Diaper",
                                          "unfold top copy_Diaper",
                                          "Spoiled Open Diaper_Diaper",
                                          "Halph Body2_Diaper",
                                          "Spoiled_Diaper_Diaper"};
// Bedtime hides the two fold slots that Diaper must show, so they are kept out of kDiaper and
// added here. The list is taken by value, which leaves the shared constant as it is.
std::vector<std::string> withFolds(std::vector<std::string> slots) {
  slots.push_back("fold top Left_Diaper");
  slots.push_back("fold top Right_Diaper");
  return slots;
}

const std::array<ZonePlace, 4> kDefaultZones{{{{396, 611}, {1.2f, 1.2f}},
                                              {{405, 414}, {1.1f, 1.1f}},
                                              {{362, 265}, {0.25f, 0.9f}},
                                              {{437, 265}, {0.25f, 0.9f}}}};
// Each zone lies 70 units above its default counterpart, with the same x and scale. The feet in
// the DressUp case rise by the same 70, from 208 to 278, so figure and zones have to be moved
// together.
const std::array<ZonePlace, 4> kLiftedZones{{{{396, 681}, {1.2f, 1.2f}},
                                             {{405, 484}, {1.1f, 1.1f}},
                                             {{362, 335}, {0.25f, 0.9f}},
                                             {{437, 335}, {0.25f, 0.9f}}}};

// A window whose two design factors differ (x 1, y 1.5), so a swapped
// factor shows.
class BabyConstructionTest : public babytest::BabyFixture {
 protected:
  BabyConstructionTest() : BabyFixture({768, 1536}) {}
};

// Builds the forms one after another in a single test. An ASSERT that fails leaves the whole test,
// so the forms after it are not checked; an EXPECT that fails lets the loop go on.
TEST_F(BabyConstructionTest, EachFormBuildsItsSkeletonZonesShadowAndHiddenSlots) {
  const FormCase cases[] = {
      {Form::Default,
       "DressUp_Baby",
       0.75f,
       1,
       {403, 208},
       255,
       "Dressup",
       kDefaultZones,
       Shadow::Transparent,
       false,
       false,
       kCloth,
       {"Body", "Head", "L_Leg", "R_Leg"}},
      {Form::DressUp,
       "DressUp_Baby",
       0.75f,
       1,
       {403, 278},
       255,
       "Dressup",
       kLiftedZones,
       Shadow::Transparent,
       false,
       false,
       kCloth,
       {"Body", "Head"}},
      {Form::ToyRoom,
       "Toy_Baby",
       1,
       0.87f,
       {378, 346},
       255,
       "Toy",
       {{{{381, 725}, {1.3f, 1.3f}},
         {{385, 513}, {1.1f, 1.1f}},
         {{295, 392}, {0.38f, 0.8f}},
         {{462, 399}, {0.38f, 0.8f}}}},
       Shadow::None,
       true,
       false,
       {},
       {"Body", "Head", "L_Leg", "R_Leg"}},
      {Form::Diaper,
       "Diaper_Baby",
       1,
       1,
       {404, 252},
       254,
       "Dressup",
       {{{{391, 725}, {1.3f, 1.3f}},
         {{400, 513}, {1.1f, 1.1f}},
         {{328, 353}, {0.48f, 0.9f}},
         {{480, 347}, {0.48f, 0.9f}}}},
       Shadow::Hidden,
       false,
       false,
       kDiaper,
       {"Body", "fold top Left_Diaper", "fold top Right_Diaper"}},
      {Form::Bedtime,
       "Diaper_Baby",
       1,
       1,
       {444, 238},
       254,
       "Dressup",
       {{{{445, 687}, {1.3f, 1.3f}},
         {{445, 488}, {1.1f, 1.1f}},
         {{369, 318}, {0.48f, 0.9f}},
         {{527, 316}, {0.48f, 0.9f}}}},
       Shadow::Hidden,
       false,
       false,
       withFolds(kDiaper),
       {"Body", "Head"}},
      {Form::BathPlay,
       "Bath_Character",
       1,
       1,
       {386, 177},
       255,
       "Bath",
       {{{{534.751953f, 685.714722f}, {1.2f, 1.2f}},
         {{478.894623f, 522.998413f}, {1.5f, 0.8f}},
         {{289.155396f, 522.998413f}, {0.7f, 0.8f}},
         {{1000000, 543.947571f}, {0.7f, 0.2f}}}},
       Shadow::None,
       false,
       true,
       {},
       {"Body", "Head", "L_Leg", "R_Leg"}},
  };
  // Every expected position and scale below is a product of these factors. They are asserted first
  // so that a wrong window shows up here and not as a long list of misplaced nodes.
  const float px = POSX(), py = POSY();
  ASSERT_EQ(px, 1.0f);
  ASSERT_EQ(py, 1.5f);
  for (const FormCase& c : cases) {
    SCOPED_TRACE(babytest::formName(c.form));
    BabyAnimation* baby = build(c.form);
    SkeletonAnimation* skeleton = baby->skeleton;
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->getParent(), baby);
    EXPECT_EQ(skeleton->getLocalZOrder(), 3);
    EXPECT_EQ(skeleton->getSkeletonFile(), c.skeletonName + ".json");
    // The same files loaded again without a scale give the yardstick, so no box size has to be
    // written into the table. With a data scale of 0.75, an unscaled height of 400 would have to
    // come out as 300.
    engine::RefPtr<engine::SkeletonNode> unscaled(
        engine::SkeletonNode::createWithFile(c.skeletonName + ".json", c.skeletonName + ".atlas"));
    ASSERT_TRUE(unscaled);
    // The data scale is in the data: the setup pose's box scales with it.
    const engine::Rect box = engine::Skeleton(skeleton->getSkeletonData()).getBoundingBox();
    const engine::Rect unscaledBox = engine::Skeleton(unscaled->getSkeletonData()).getBoundingBox();
    // With an empty box both sides of the comparisons below would be 0, and they would pass
    // whatever the scale.
    ASSERT_GT(unscaledBox.size.height, 0);
    EXPECT_NEAR(box.size.width, unscaledBox.size.width * c.dataScale, 1e-3);
    EXPECT_NEAR(box.size.height, unscaledBox.size.height * c.dataScale, 1e-3);
    // The node's scale combines the window factor with the form's own: ToyRoom gives 0.87 across
    // and 1.5 * 0.87 = 1.305 up.
    EXPECT_FLOAT_EQ(skeleton->getScaleX(), px * c.nodeScale);
    EXPECT_FLOAT_EQ(skeleton->getScaleY(), py * c.nodeScale);
    EXPECT_EQ(skeleton->getAnchorPoint(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(skeleton->getPositionX(), px * c.feet.x);
    EXPECT_FLOAT_EQ(skeleton->getPositionY(), py * c.feet.y);
    EXPECT_EQ(skeleton->getOpacity(), c.opacity);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation().getName(), "Idle");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    EXPECT_EQ(baby->viewName, c.viewName);
    EXPECT_EQ(baby->awakeSeconds, 1);
    EXPECT_EQ(baby->idleAnimations.size(), 21u);

    // The order must match FormCase::zones, since both arrays are read with the same index.
    const engine::Sprite* zones[] = {baby->headZone, baby->tummyZone, baby->leftLegZone, baby->rightLegZone};
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NE(zones[i], nullptr);
      EXPECT_EQ(zones[i]->getParent(), baby);
      EXPECT_EQ(zones[i]->getLocalZOrder(), 10);
      EXPECT_FALSE(zones[i]->isVisible());
      // The right leg of BathPlay is expected at x 1000000, far outside a window 768 wide, so that
      // zone exists but no touch inside the window reaches it.
      EXPECT_FLOAT_EQ(zones[i]->getPositionX(), px * c.zones[i].at.x);
      EXPECT_FLOAT_EQ(zones[i]->getPositionY(), py * c.zones[i].at.y);
      EXPECT_FLOAT_EQ(zones[i]->getScaleX(), px * c.zones[i].scale.x);
      EXPECT_FLOAT_EQ(zones[i]->getScaleY(), py * c.zones[i].scale.y);
    }

    if (c.shadow == Shadow::None) {
      EXPECT_EQ(baby->shadowSprite, nullptr);
    } else {
      ASSERT_NE(baby->shadowSprite, nullptr);
      EXPECT_EQ(baby->shadowSprite->getParent(), skeleton);
      EXPECT_EQ(baby->shadowSprite->getLocalZOrder(), -1);
      EXPECT_EQ(baby->shadowSprite->getOpacity(), 0);
      // The shadow is a child of the skeleton, so its place is in the skeleton's own space and
      // takes no window factor.
      EXPECT_EQ(baby->shadowSprite->getPosition(), (Vec2{skeleton->getContentSize().width / 2, 75}));
      EXPECT_EQ(baby->shadowSprite->isVisible(), c.shadow == Shadow::Transparent);
    }

    auto* copy = skeleton->getChildByTag<SkeletonAnimation>(5678);
    EXPECT_EQ(copy != nullptr, c.dropShadowCopy);
    if (copy) {
      EXPECT_TRUE(copy->isDropShadow());
      EXPECT_EQ(copy->getLocalZOrder(), -1);
      // Unlike the shadow sprite, this offset does carry the factors: 5 to the right and 7.5 down
      // in this window.
      EXPECT_EQ(copy->getPosition(), (Vec2{px * 5, py * -5}));
      EXPECT_EQ(copy->getCurrent(0), nullptr);  // added after "Idle" was set
    }
    EXPECT_EQ(baby->faceDust != nullptr, c.faceDust);
    if (baby->faceDust) {
      EXPECT_EQ(baby->faceDust->getParent(), skeleton);
      // The bone is asserted first because findBone could also yield null for an unknown name, and
      // two nulls would compare as equal.
      ASSERT_NE(baby->faceDust->GetBone(), nullptr);
      EXPECT_EQ(baby->faceDust->GetBone(), skeleton->findBone("bone5"));
      EXPECT_FLOAT_EQ(baby->faceDust->GetOffsetX(), -10);
      EXPECT_FLOAT_EQ(baby->faceDust->GetOffsetY(), 6);
      EXPECT_FLOAT_EQ(baby->faceDust->GetOffsetScaleX(), 0.12f);
      EXPECT_FLOAT_EQ(baby->faceDust->GetOffsetScaleY(), 0.12f);
    }

    for (const std::string& slot : c.hiddenSlots) {
      // The assert turns a slot name that is not in the skeleton into a readable failure before
      // the pointer is used.
      ASSERT_NE(skeleton->findSlot(slot), nullptr) << slot;
      EXPECT_EQ(skeleton->findSlot(slot)->getColor().a, 0) << slot;
    }
    for (const std::string& slot : c.shownSlots) {
      ASSERT_NE(skeleton->findSlot(slot), nullptr) << slot;
      EXPECT_EQ(skeleton->findSlot(slot)->getColor().a, 1) << slot;
    }

    int taps = 0, lefts = 0, rights = 0;
    for (engine::Node* child : skeleton->getChildren()) {
      if (auto* tap = dynamic_cast<CCTapGestureRecognizer*>(child)) {
        ++taps;
        EXPECT_EQ(tap->getNumberOfTapsRequired(), 3u);
      }
      if (auto* swipe = dynamic_cast<CCSwipeGestureRecognizer*>(child)) {
        (swipe->getDirection() == CCSwipe::kLeft ? lefts : rights) += 1;
        // The count above treats any direction other than left as right, so this line makes sure
        // that the rest really are right swipes.
        EXPECT_TRUE(swipe->getDirection() == CCSwipe::kLeft || swipe->getDirection() == CCSwipe::kRight);
      }
    }
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 1);
    EXPECT_TRUE(baby->touchListener->isEnabled());
    // The listener must let touches through, so that other listeners can still receive them.
    EXPECT_FALSE(baby->touchListener->isSwallowTouches());
  }
}

TEST_F(BabyConstructionTest, TheSceneTreeIsTheOnlyOwner) {
  BabyAnimation* baby = build(Form::Default);
  EXPECT_EQ(baby->getReferenceCount(), 1u);
  engine::RefPtr<SkeletonAnimation> skeleton(baby->skeleton);
  // One reference belongs to the parent and one to the RefPtr above. That RefPtr keeps the
  // skeleton alive for the checks after the scene is gone, when the baby pointer must no longer be
  // used.
  EXPECT_EQ(skeleton->getReferenceCount(), 2u);

  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  harness.step(2);
  // The layer went with its scene and let go of its skeleton.
  EXPECT_EQ(skeleton->getReferenceCount(), 1u);
  EXPECT_EQ(skeleton->getParent(), nullptr);
  // A skeleton that outlives its layer keeps nothing that calls back into it.
  EXPECT_EQ(skeleton->getNumberOfRunningActions(), 0u);
  // A recognizer left among the children could still report a gesture to the layer that no longer
  // exists.
  for (engine::Node* child : skeleton->getChildren()) {
    EXPECT_EQ(dynamic_cast<CCGestureRecognizer*>(child), nullptr);
  }
}

TEST_F(BabyConstructionTest, TheBabyTiresAfterThreeMinutesAwake) {
  BabyAnimation* baby = build(Form::Default);
  EXPECT_EQ(baby->awakeSeconds, 1);
  // The first tick comes 1.0 s after the entry, not sooner (build() ran the
  // first of those 60 frames).
  harness.step(58);
  EXPECT_EQ(baby->awakeSeconds, 1);
  harness.step();
  EXPECT_EQ(baby->awakeSeconds, 2);
  // The loop runs 178 times and takes the counter from 2 to 180. That value is still not tired and
  // 181 is, which pins the limit from both sides.
  for (int second = 1; second < 179; ++second) harness.stepBy(1.0);
  EXPECT_EQ(baby->awakeSeconds, 180);
  EXPECT_FALSE(baby->isTired());
  harness.stepBy(1.0);
  EXPECT_EQ(baby->awakeSeconds, 181);
  EXPECT_TRUE(baby->isTired());
}

}  // namespace
