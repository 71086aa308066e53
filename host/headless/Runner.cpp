#include "host/headless/Runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "host/desktop/HostSession.h"
#include "host/desktop/InterruptSignals.h"
#include "host/desktop/NativeMethods.h"

namespace headless {

namespace {
// One finger is enough: the game takes touches one at a time.
constexpr int kTouchId = 0;
}  // namespace

Runner::Runner(host::HostSession& session, std::string shotsDir)
    : session_(session), shotsDir_(shotsDir.empty() ? std::string(".") : std::move(shotsDir)) {}

engine::Vec2 Runner::toView(const engine::Vec2& design) const {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  return view ? view->designToView(design) : design;
}

void Runner::wait(double seconds) {
  // The small allowance keeps "wait 0.5" at 30 frames despite rounding.
  auto frames = static_cast<long long>(std::ceil(seconds / kFrame - 1e-6));
  engine::Director* director = engine::Director::getInstance();
  for (long long i = 0; i < frames && !interrupted(); ++i) director->mainLoop(kFrame);
}

bool Runner::interrupted() const {
  return host::interruptSignal() != 0;
}

bool Runner::shot(const std::string& fileName) {
  engine::SdlRenderer* renderer = session_.sdlRenderer();
  if (!renderer) {
    std::fprintf(stderr, "babycare-run: shot %s: no picture (SDL could not make a renderer)\n",
                 fileName.c_str());
    return false;
  }
  if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
    renderer->setDesignSize(view->getDesignResolutionSize());
  }
  engine::Image frame = renderer->captureFrame();
  std::string path = (std::filesystem::path(shotsDir_) / fileName).string();
  if (frame.empty() || !frame.savePng(path)) {
    std::fprintf(stderr, "babycare-run: shot %s: could not write %s\n", fileName.c_str(), path.c_str());
    return false;
  }
  return true;
}

bool Runner::run(const ScriptCommand& command) {
  using Verb = ScriptCommand::Verb;
  engine::Vec2 at = toView(command.point);
  switch (command.verb) {
    case Verb::Wait:
      wait(command.seconds);
      break;
    case Verb::Tap:
      engine::hostTouchBegan(kTouchId, at.x, at.y);
      engine::hostTouchEnded(kTouchId, at.x, at.y);
      break;
    case Verb::Down:
      engine::hostTouchBegan(kTouchId, at.x, at.y);
      break;
    case Verb::Move:
      engine::hostTouchMoved(kTouchId, at.x, at.y);
      break;
    case Verb::Up:
      engine::hostTouchEnded(kTouchId, at.x, at.y);
      break;
    case Verb::Back:
      engine::hostKeyReleased(static_cast<int>(engine::KeyCode::KEY_BACK));
      break;
    case Verb::Native:
      host::callNativeFromHostThread(*command.native, command.text);
      break;
    case Verb::Background:
      engine::hostPause();
      break;
    case Verb::Foreground:
      engine::hostResume();
      break;
    case Verb::Seed:
      engine::seedRandom(command.seed);
      break;
    case Verb::Shot:
      return shot(command.text);
  }
  return true;
}

}  // namespace headless
