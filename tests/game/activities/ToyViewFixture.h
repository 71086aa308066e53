#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/ToyView.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/base/Random.h"
#include "engine/platform/GLView.h"
#include "game/GameFixture.h"
#include "support/TempDir.h"

namespace gametest {

/// The toy room on the game fixture (768 x 1024, design factors 1, the
/// tall-screen layout of the launch): points are in the room layer's own
/// space, which the fixture turns into screen points for the touches.
class ToyViewFixture : public GameFixture {
 protected:
  ToyViewFixture() { engine::clearQueuedRandomValues(); }
  ~ToyViewFixture() override { engine::clearQueuedRandomValues(); }

  /// The room running from game time 0.
  ToyView* enter() {
    start(ToyView::createScene());
    room = running<ToyView>();
    return room;
  }
  /// The room with its entry done: input on (2.0 s), the trace cleared.
  ToyView* ready() {
    enter();
    runUntil(2.0);
    harness.trace().clear();
    return room;
  }

  /// Where layer point `p` is on the screen.
  engine::Vec2 screen(const engine::Vec2& p) const { return onScreen(room, p); }
  /// A touch at layer point `p` (down and up in one frame).
  void tapAt(const engine::Vec2& p) { harness.tap(screen(p)); }
  void downAt(const engine::Vec2& p) { harness.touchDown(screen(p)); }
  void moveTo(const engine::Vec2& p) { harness.touchMove(screen(p)); }
  void upAt(const engine::Vec2& p) { harness.touchUp(screen(p)); }
  /// The system cancels the touch in progress at layer point `p`.
  void cancelAt(const engine::Vec2& p) {
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchTouchCancelled(
        0, director->getOpenGLView()->designToView(screen(p)));
  }
  /// A tap on the toy button with `tag`, with `randoms` queued first (the
  /// open operation's draws).
  void press(int tag, std::initializer_list<uint32_t> randoms = {}) {
    engine::clearQueuedRandomValues();
    engine::queueRandomValues(randoms);
    tapAt(room->getChildByTag(tag)->getPosition());
    engine::clearQueuedRandomValues();
  }

  /// The animation track 0 of `skeleton` plays now ("" for none).
  static std::string playing(engine::SkeletonNode* skeleton) {
    engine::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
    return entry ? entry->getAnimation().getName() : "";
  }
  /// How many effects of `file` were played since the trace was cleared.
  size_t plays(const std::string& file) { return harness.trace().count("effect", "play \"" + file + "\""); }
  /// The id of the last effect of `file` played (0: none).
  unsigned lastPlayed(const std::string& file) const {
    unsigned id = 0;
    for (const auto& call : audio->calls()) {
      if (call.kind == engine::RecordingAudioEngine::CallKind::PlayEffect && call.file == file) id = call.id;
    }
    return id;
  }
  /// Whether effect `id` was stopped by id (stopping every effect aside).
  bool stopped(unsigned id) const {
    for (const auto& call : audio->calls()) {
      if (call.kind == engine::RecordingAudioEngine::CallKind::StopEffect && call.id == id) return true;
    }
    return false;
  }

  /// From now on the asset search path is a copy of the package (its files
  /// linked) without the files `leftOut`; returns the copy's folder, where
  /// a test may write files of its own. Opening the left-out files is what
  /// the test wants: the missing-file check is off for it.
  std::string packageWithout(const std::vector<std::string>& leftOut) {
    namespace fs = std::filesystem;
    copy = std::make_unique<testsupport::TempDir>();
    for (const auto& entry : fs::directory_iterator(BABYCARE_DEFAULT_ASSETS)) {
      const std::string name = entry.path().filename().string();
      if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
      fs::create_symlink(entry.path(), fs::path(copy->path()) / name);
    }
    engine::FileUtils::instance().setSearchPaths({copy->path()});
    return copy->path();
  }
  void TearDown() override {
    if (copy) engine::FileUtils::instance().clearMissingFiles();
    GameFixture::TearDown();
  }

  ToyView* room = nullptr;
  std::unique_ptr<testsupport::TempDir> copy;
};

}  // namespace gametest
