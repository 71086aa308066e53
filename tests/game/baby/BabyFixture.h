#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_ext/SkeletonAnimation.h"
#include "game/GameFixture.h"

namespace babytest {

/// The scene flags of one baby form.
enum class Form { Default, DressUp, ToyRoom, Diaper, Bedtime, BathPlay, Food, ActivitySelect };

inline const char* formName(Form form) {
  switch (form) {
    case Form::Default:
      return "default";
    case Form::DressUp:
      return "dress-up";
    case Form::ToyRoom:
      return "toy room";
    case Form::Diaper:
      return "diaper";
    case Form::Bedtime:
      return "bedtime";
    case Form::BathPlay:
      return "bath play";
    case Form::Food:
      return "feeding";
    case Form::ActivitySelect:
      return "activity select";
  }
  return "?";
}

/// Sets the flags the scene of `form` sets before it builds its baby (all
/// others cleared); activities get a level number, the activity-select
/// screen 0.
inline void setForm(Form form) {
  isBathView = isBedView = isDiperView = isDressupView = isFoodView = isToyView = isLevelScreen = false;
  WhichLevelToPlay = 1;
  switch (form) {
    case Form::Default:
      break;
    case Form::DressUp:
      isDressupView = true;
      break;
    case Form::ToyRoom:
      isToyView = true;
      break;
    case Form::Diaper:
      isDiperView = true;
      break;
    case Form::Bedtime:
      isBedView = true;
      break;
    case Form::BathPlay:
      isBathView = true;
      break;
    case Form::Food:
      isFoodView = true;
      break;
    case Form::ActivitySelect:
      isLevelScreen = true;
      WhichLevelToPlay = 0;
      break;
  }
}

/// Base of the baby tests: the game fixture with the layer laid out for
/// the window itself (no design resolution) and the globals as a fresh
/// process has them (no tall-screen layout, no dictionary).
class BabyFixture : public gametest::GameFixture {
 protected:
  explicit BabyFixture(engine::Size window = {768, 1024}) : GameFixture(options(window)) {}

  /// A running scene holding a new baby of `form`, after its entry frame.
  BabyAnimation* build(Form form) {
    setForm(form);
    return build();
  }
  /// The same for the flags as they stand.
  BabyAnimation* build() {
    engine::Scene* scene = engine::Scene::create();
    BabyAnimation* baby = BabyAnimation::create();
    scene->addChild(baby);
    engine::Director::getInstance()->runWithScene(scene);
    harness.step();
    forget();
    return baby;
  }

  /// Drops what was recorded so far (trace, sounds, host calls).
  void forget() {
    harness.trace().clear();
    audio->clearCalls();
    host->takeCalls();
  }

  /// The animation calls on the baby's own skeleton (not its drop-shadow
  /// copy), oldest first: "set Idle", "add Touch1", "add Pat2 loop", "clear".
  std::vector<std::string> tracks() {
    std::vector<std::string> out;
    for (const auto& event : harness.trace().events("skeleton")) {
      const std::string& d = event.detail;
      if (d.find(" tag=") != std::string::npos) continue;
      std::string verb = d.substr(0, d.find(' '));
      if (verb == "clear") {
        out.push_back(verb);
        continue;
      }
      // <verb> "<file>" track=0 "<name>" loop=<0|1>
      size_t open = d.find('"', d.find("track="));
      size_t close = d.find('"', open + 1);
      std::string line = verb + " " + d.substr(open + 1, close - open - 1);
      if (d.find("loop=1") != std::string::npos) line += " loop";
      out.push_back(line);
    }
    return out;
  }
  /// The first animation added or set since the last `forget`, or "".
  std::string firstAnimation() {
    for (const std::string& line : tracks()) {
      if (line != "clear") return line.substr(line.find(' ') + 1);
    }
    return {};
  }
  /// The effects started (files), oldest first.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& call : audio->calls()) {
      if (call.kind == engine::RecordingAudioEngine::CallKind::PlayEffect) out.push_back(call.file);
    }
    return out;
  }
  bool played(const std::string& file) const {
    for (const std::string& effect : effects()) {
      if (effect == file) return true;
    }
    return false;
  }
  /// The host methods called since the last look, in order (taken from the
  /// host's own record, so each call is seen once).
  std::vector<std::string> hostMethods() {
    std::vector<std::string> out;
    for (const std::string& call : host->takeCalls()) {
      std::istringstream words(call);
      std::string classPath, method;
      words >> classPath >> method;
      out.push_back(method);
    }
    return out;
  }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  /// The centre of a zone in the layer's space.
  static engine::Vec2 centre(const engine::Sprite* zone) {
    engine::Rect box = zone->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
  }

 private:
  static gametest::GameOptions options(engine::Size window) {
    gametest::GameOptions o;
    o.window = window;
    // The design factors follow the scene manager's window size, which a
    // design resolution would pin to 768 x 1024: other windows are tested
    // without one, as a layer laid out for the window itself.
    o.designResolution = false;
    o.launched = false;
    return o;
  }
};

}  // namespace babytest
