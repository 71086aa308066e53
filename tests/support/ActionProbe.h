#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace testsupport {

/// Records the hooks an action receives, with the frame time of each, into
/// a shared log ("name:start", "name:update(t)", "name:stop").
class ProbeAction final : public engine::ActionInterval {
 public:
  static ProbeAction* create(const std::string& name, double duration, std::vector<std::string>* log) {
    return engine::autoreleased(new ProbeAction(name, duration, log));
  }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    log_->push_back(name_ + ":start");
  }
  void update(float t) override {
    updates.push_back(t);
    log_->push_back(name_ + ":update");
  }
  void stop() override {
    if (!isStopped()) log_->push_back(name_ + ":stop");
    ActionInterval::stop();
  }
  std::vector<float> updates;

 private:
  ProbeAction(std::string name, double duration, std::vector<std::string>* log)
      : ActionInterval(duration), name_(std::move(name)), log_(log) {}
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace testsupport
