#include "engine/base/Clock.h"

#include <atomic>

namespace engine {

namespace {
// Atomic because log and trace lines read the clock from host threads too.
std::atomic<double> gameTime{0};
}  // namespace

double Clock::now() {
  return gameTime;
}
void Clock::advance(double dt) {
  gameTime.store(gameTime.load() + dt);
}
void Clock::reset(double t) {
  gameTime = t;
}

}  // namespace engine
