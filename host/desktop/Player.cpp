#include "host/desktop/Player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/SceneCatalogue.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "host/desktop/HostCallPrinter.h"
#include "host/desktop/HostSession.h"
#include "host/desktop/InterruptSignals.h"
#include "host/desktop/NativeMethods.h"
#include "host/headless/TraceWriter.h"

namespace host {

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
// Room for the window's title bar and frame, which the usable area does not leave.
constexpr int kDecorationAllowance = 48;
constexpr double kTargetFrameTime = 1.0 / 60.0;
constexpr int kTouchId = 0;

struct VoiceKey {
  SDL_Keycode key;
  SDL_Keycode keypadKey;
  const char* native;
};

constexpr VoiceKey kVoiceKeys[] = {
    {SDLK_1, SDLK_KP_1, "TalkingEventStartTalking"},
    {SDLK_2, SDLK_KP_2, "TalkingEventEndTalking"},
    {SDLK_3, SDLK_KP_3, "TalkingEventPlayTalking"},
    {SDLK_4, SDLK_KP_4, "TalkingEventPlayEndedTalking"},
};

void fitWindow(int usableWidth, int usableHeight, int& width, int& height) {
  double scale = std::min(static_cast<double>(usableWidth) / kDesignWidth,
                          static_cast<double>(usableHeight - kDecorationAllowance) / kDesignHeight);
  // A display that reports no sensible size still gets a usable window.
  if (!(scale > 0.1)) scale = 0.75;
  width = static_cast<int>(std::floor(kDesignWidth * scale));
  height = static_cast<int>(std::floor(kDesignHeight * scale));
}

class EventRouter {
 public:
  // False when the player should quit.
  bool handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          touching_ = true;
          engine::hostTouchBegan(kTouchId, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (touching_) {
          engine::hostTouchMoved(kTouchId, static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && touching_) {
          touching_ = false;
          engine::hostTouchEnded(kTouchId, static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y));
        }
        break;
      case SDL_KEYUP:
        keyUp(event.key.keysym.sym);
        break;
      case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
      default:
        break;
    }
    return true;
  }

 private:
  void keyUp(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE) {
      engine::hostKeyReleased(static_cast<int>(engine::KeyCode::KEY_BACK));
      return;
    }
    for (const VoiceKey& voice : kVoiceKeys) {
      if (key != voice.key && key != voice.keypadKey) continue;
      if (const NativeMethod* method = findNativeMethod(voice.native)) callNativeFromHostThread(*method);
    }
  }

  // Only a change of focus counts: the first focus after opening is no return from the background.
  void windowEvent(Uint8 what) {
    if (what == SDL_WINDOWEVENT_FOCUS_LOST && !inBackground_) {
      inBackground_ = true;
      engine::hostPause();
    } else if (what == SDL_WINDOWEVENT_FOCUS_GAINED && inBackground_) {
      inBackground_ = false;
      engine::hostResume();
    }
  }

  bool touching_ = false;
  bool inBackground_ = false;
};

void followDesignSize(engine::SdlRenderer& renderer) {
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  if (!view) return;
  engine::Size design = view->getDesignResolutionSize();
  const engine::Size& current = renderer.getDesignSize();
  if (design.width != current.width || design.height != current.height) renderer.setDesignSize(design);
}

}  // namespace

Player::Player(PlayerOptions options) : options_(std::move(options)) {}

int Player::run() {
  // Video is started here only to measure the display: the renderer starts it
  // again itself, the way it keeps it (and the GL library) for the process.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "babycare: no display (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight + kDecorationAllowance};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    std::fprintf(stderr, "babycare: display size unknown (%s); using 768x1024\n", SDL_GetError());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  HostSessionOptions session;
  session.assetsDir = options_.assetsDir;
  session.writableDir = options_.writableDir;
  session.language = options_.language;
  session.picture = HostSessionOptions::Picture::Window;
  fitWindow(usable.w, usable.h, session.width, session.height);

  HostSession game(session);
  engine::SdlRenderer* renderer = game.sdlRenderer();
  if (!renderer) {
    std::fprintf(stderr, "babycare: cannot open a %dx%d window\n", session.width, session.height);
    return 1;
  }
  if (!game.hasAssets()) {
    std::fprintf(stderr, "babycare: no asset package at %s; every file the game opens will be missing\n",
                 options_.assetsDir.c_str());
  }
  std::printf(
      "babycare: %dx%d window. Mouse: touch. Escape, Backspace: back. 1-4: the child starts talking, ends "
      "talking, the recording plays, it ended.\n",
      session.width, session.height);
  std::fflush(stdout);
  engine::Director* director = engine::Director::getInstance();
  std::unique_ptr<headless::TraceWriter> trace;
  if (!options_.traceFile.empty()) {
    trace = std::make_unique<headless::TraceWriter>(options_.traceFile);
    if (!trace->isOpen()) {
      std::fprintf(stderr, "babycare: %s\n", trace->error().c_str());
      return 1;
    }
    trace->start();
  }
  // Every call the game makes to the host, as the bridge traces it.
  HostCallPrinter printer(stdout);
  if (!game.launch()) {
    std::fprintf(stderr, "babycare: the game did not start (no application)\n");
    return 1;
  }
  if (const CatalogueEntry* entry = findCatalogueEntry(options_.scene))
    director->replaceScene(entry->build());

  EventRouter router;
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event event;
    bool running = true;
    while (running && SDL_PollEvent(&event)) running = router.handle(event);
    if (!running) break;
    if (interruptSignal() != 0) {
      std::fprintf(stderr, "babycare: interrupted by %s\n", interruptSignalName());
      return interruptedExitStatus();  // the session's end closes the store
    }

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxFrameTime);
    last = now;
    followDesignSize(*renderer);
    director->mainLoop(dt);

    // Vsync paces the frames when the renderer has it; otherwise wait out the rest of 1/60 s.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    if (spent < kTargetFrameTime) SDL_Delay(static_cast<Uint32>((kTargetFrameTime - spent) * 1000));
  }
  return 0;
}

}  // namespace host
