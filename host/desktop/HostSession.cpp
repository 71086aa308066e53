#include "host/desktop/HostSession.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <filesystem>
#include <system_error>
#include <utility>

#include "bridge/HostNatives.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationStartHook.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "host/desktop/HostStandIn.h"
#include "host/desktop/NativeMethods.h"

namespace host {

namespace {

constexpr const char* kTag = "HostSession";
// glibc's own starting threshold for mapping an allocation on its own.
constexpr int kLargeBufferBytes = 128 * 1024;

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::unique_ptr<engine::Renderer> makeRenderer(const HostSessionOptions& options, engine::SdlRenderer*& sdl) {
  sdl = nullptr;
  if (options.picture == HostSessionOptions::Picture::None) return std::make_unique<engine::NullRenderer>();
  engine::SdlRendererOptions sdlOptions;
  sdlOptions.output = options.picture == HostSessionOptions::Picture::Window
                          ? engine::RenderOutput::Window
                          : engine::RenderOutput::Offscreen;
  sdlOptions.width = options.width;
  sdlOptions.height = options.height;
  sdlOptions.title = options.title;
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::create(sdlOptions);
  if (!renderer) return std::make_unique<engine::NullRenderer>();
  // The renderer draws every frame in a window only; offscreen pictures are taken on demand.
  sdl = renderer.get();
  return renderer;
}

}  // namespace

HostSession::HostSession(const HostSessionOptions& options) : options_(options) {
#ifdef __GLIBC__
  // Decoded pictures and sounds, file bytes: large buffers come and go with
  // the scenes. Kept mapped on their own, they go back to the system when
  // freed; glibc would otherwise raise the threshold after the first such
  // free and keep later ones in the heap, whose holes add up over a long visit.
  mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
  engine::FileUtils& files = engine::FileUtils::instance();
  hasAssets_ = isDirectory(options_.assetsDir);
  files.setSearchPaths(hasAssets_ ? std::vector<std::string>{options_.assetsDir}
                                  : std::vector<std::string>{});
  if (!options_.writableDir.empty()) files.setWritablePath(options_.writableDir);
  engine::setDeviceLanguageCode(options_.language);

  engine::SdlMixerAudioEngine::Options audio;
  audio.driver = options_.audioDriver;
  std::unique_ptr<engine::SdlMixerAudioEngine> mixer = engine::SdlMixerAudioEngine::create(audio);
  if (mixer) {
    engine::AudioEngine::install(std::move(mixer));
  } else {
    engine::logDebug(kTag, "no audio device: sounds go to the recording engine");
    engine::AudioEngine::install(std::make_unique<engine::RecordingAudioEngine>());
  }

  engine::Director::getInstance()->setRenderer(makeRenderer(options_, sdlRenderer_));
  standIn_ = std::make_unique<HostStandIn>();

  engine::VideoPlayer::setAutoComplete(true);
  // The host's video view tells the host's native side when a video ends.
  engine::VideoPlayer::setCompletionHook([] {
    if (const NativeMethod* method = findNativeMethod("videoCompleteCallBack")) {
      callNativeFromHostThread(*method);
    }
  });
}

HostSession::~HostSession() {
  // Scenes go first: like on the phone, the application outlives them.
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  engine::stopApplication();
  engine::VideoPlayer::setCompletionHook(nullptr);
  engine::VideoPlayer::setAutoComplete(false);
  standIn_.reset();
  director->setRenderer(nullptr);
  engine::KeyValueStore::resetInstance();
  engine::AudioEngine::install(nullptr);
}

bool HostSession::launch() {
  engine::applicationStartHook();
  engine::hostSurfaceCreated(options_.width, options_.height);
  return engine::Application::current() != nullptr;
}

}  // namespace host
