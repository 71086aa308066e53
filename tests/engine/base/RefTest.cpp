/*
 * Covers object lifetime by counting destructor runs: objects made with makeAutoreleased live
 * until the pool is drained unless retained, and RefPtr holds and shares references.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

struct Probe : engine::Ref {
  explicit Probe(int* deaths) : deaths_(deaths) {}
  ~Probe() override { ++*deaths_; }
  int* deaths_;
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
  int deaths = 0;
  auto* kept = engine::makeAutoreleased<Probe>(&deaths);
  auto* dropped = engine::makeAutoreleased<Probe>(&deaths);
  kept->retain();
  (void)dropped;
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrSharesAndAdopts) {
  int deaths = 0;
  {
    // adopt takes over the reference the new object starts with, so the copy brings the count to
    // 2, not 3.
    auto owner = engine::RefPtr<Probe>::adopt(new Probe(&deaths));
    engine::RefPtr<Probe> copy = owner;
    EXPECT_EQ(owner->getReferenceCount(), 2u);
    owner.reset();
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(Ref, DrainKeepsObjectsAutoreleasedDuringDrainForNextDrain) {
  int deaths = 0;
  struct Chain : engine::Ref {
    explicit Chain(int* d) : d_(d) {}
    ~Chain() override {
      ++*d_;
      // Adds to the pool while it is being drained; the new Probe must wait for the next drain.
      engine::makeAutoreleased<Probe>(d_);
    }
    int* d_;
  };
  engine::makeAutoreleased<Chain>(&deaths);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(engine::AutoreleasePool::current().size(), 1u);
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(deaths, 2);
}

}  // namespace
