#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "support/LogCapture.h"
#include "support/TraceRecorder.h"

namespace engine {
class Node;
class NullRenderer;
class Scene;
}  // namespace engine

namespace testsupport {

/// Boots the engine for a test: a fresh Director with a GL view of the
/// given window size and the 768 x 1024 design resolution (exact fit), the
/// null renderer, the game clock at 0, the random source seeded, a trace
/// recorder and a log capture. Frames are stepped at 1/60 s. Destroying the
/// harness resets the Director, so each test starts clean.
class EngineHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  struct Options {
    engine::Size window{768, 1024};
    bool designResolution = true;
    uint64_t seed = 1;
  };

  EngineHarness();
  explicit EngineHarness(const Options& options);
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  /// Runs `frames` frames of 1/60 s.
  void step(int frames = 1);
  /// Runs whole frames until at least `seconds` more have passed.
  void advance(double seconds);
  /// Runs one frame of an arbitrary dt.
  void stepBy(double dt);

  /// Touches at design points (origin bottom left), converted to view
  /// coordinates and fed to the dispatcher as the host would.
  void touchDown(const engine::Vec2& design, int id = 0);
  void touchMove(const engine::Vec2& design, int id = 0);
  void touchUp(const engine::Vec2& design, int id = 0);
  /// The system cancels the touch in progress at (its last) design point.
  void touchCancel(const engine::Vec2& design, int id = 0);
  /// Down and up at one point, without a frame between.
  void tap(const engine::Vec2& design, int id = 0);
  /// Releases the back key.
  void back();
  void key(engine::KeyCode code);

  engine::Scene* scene() const;
  /// Depth-first search of the running scene (or of `root`) for a tag.
  engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
  /// Game time in seconds.
  double now() const;

  TraceRecorder& trace() { return trace_; }
  LogCapture& log() { return log_; }
  engine::NullRenderer* renderer() const { return renderer_; }

 private:
  LogCapture log_;
  TraceRecorder trace_;
  engine::NullRenderer* renderer_ = nullptr;
};

}  // namespace testsupport
