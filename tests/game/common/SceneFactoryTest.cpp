/*
 * Checks that a layer whose init fails is destroyed at once and comes back as null, and that a
 * scene built from such a layer exists but has no children. Probe counts its own destructions in a
 * counter that the first test sets to zero.
 */
#include <gtest/gtest.h>

#include "common/SceneFactory.h"
#include "engine/scene/Layer.h"
#include "support/EngineHarness.h"

namespace {

int destroyed = 0;

class Probe final : public engine::Layer {
 public:
  static Probe* create(bool succeed) { return createInitialized<Probe>(succeed); }
  // Fails on purpose, so a scene built from Probe gets no layer.
  static Probe* create() { return create(false); }
  bool init(bool succeed) { return succeed; }

 private:
  friend class ::SceneFactory;
  Probe() = default;
  ~Probe() override { ++destroyed; }
};

TEST(SceneFactory, AFailingInitReleasesTheObjectAndGivesNull) {
  testsupport::EngineHarness harness;
  destroyed = 0;
  EXPECT_EQ(Probe::create(false), nullptr);
  EXPECT_EQ(destroyed, 1) << "released at once, not left to the pool";

  Probe* made = Probe::create(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getReferenceCount(), 1u);
  harness.step();
  EXPECT_EQ(destroyed, 2) << "autoreleased: the pool drains it after the frame";
}

TEST(SceneFactory, ASceneOfALayerThatCannotBeBuiltIsEmpty) {
  testsupport::EngineHarness harness;
  engine::Scene* scene = createSceneWith<Probe>();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
