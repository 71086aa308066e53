/*
 * Simulates video playback as a small state machine with a clock and a drawn placeholder. A
 * playback call first checks that it applies, then changes the state, and only then calls report,
 * so a listener that queries the player sees the new state. update adds frame time while playing
 * and calls complete when automatic completion is on. The automatic-completion flag and the
 * completion hook are shared by all players and have no lock, so they must be used from one
 * thread.
 */
#include "engine/platform/VideoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "VideoPlayer";
constexpr const char* kCaptionFont = "DejaVu Sans";
constexpr Color4F kFrameColor{0.08f, 0.08f, 0.10f, 1.0f};

bool autoComplete = false;

std::function<void()>& completionHook() {
  static std::function<void()> hook;
  return hook;
}

const char* eventName(VideoPlayer::EventType event) {
  switch (event) {
    case VideoPlayer::EventType::PLAYING:
      return "PLAYING";
    case VideoPlayer::EventType::PAUSED:
      return "PAUSED";
    case VideoPlayer::EventType::STOPPED:
      return "STOPPED";
    case VideoPlayer::EventType::COMPLETED:
      return "COMPLETED";
  }
  return "?";
}

}  // namespace

VideoPlayer* VideoPlayer::create() {
  auto* player = new VideoPlayer();
  player->autorelease();
  return player;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setAutoComplete(bool enabled) {
  autoComplete = enabled;
}
bool VideoPlayer::isAutoComplete() {
  return autoComplete;
}
void VideoPlayer::setCompletionHook(std::function<void()> hook) {
  completionHook() = std::move(hook);
}

void VideoPlayer::setFileName(const std::string& file) {
  file_ = file;
}

std::string VideoPlayer::getFilePath() const {
  // An absolute path is returned as it is. A name such as "a.mp4" is appended directly to the
  // writable path, so that path has to end with a separator.
  if (file_.empty() || std::filesystem::path(file_).is_absolute()) return file_;
  return FileUtils::instance().writablePath() + file_;
}

std::string VideoPlayer::displayName() const {
  return std::filesystem::path(file_).filename().string();
}

void VideoPlayer::trace(const std::string& what) const {
  if (traceEnabled()) traceEvent("video", what + " " + traceQuote(displayName()));
}

void VideoPlayer::play() {
  if (file_.empty()) {
    logAssert(kTag, "play without a file; nothing plays");
    return;
  }
  std::error_code ec;
  // The error_code overload returns false on a failed lookup instead of throwing, so an unreadable
  // path is treated like a missing file.
  if (!std::filesystem::is_regular_file(getFilePath(), ec)) {
    logDebug(kTag, "video file %s not found; nothing plays", getFilePath().c_str());
    trace("missing");
    return;
  }
  state_ = State::Playing;
  played_ = 0;
  report(EventType::PLAYING);
}

void VideoPlayer::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  report(EventType::PAUSED);
}

void VideoPlayer::resume() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  report(EventType::PLAYING);
}

void VideoPlayer::stop() {
  if (state_ != State::Playing && state_ != State::Paused) return;
  state_ = State::Stopped;
  played_ = 0;
  report(EventType::STOPPED);
}

bool VideoPlayer::complete() {
  if (state_ != State::Playing) return false;
  state_ = State::Completed;
  // report holds its own reference only while the listener runs; this one also lasts through the
  // completion hook.
  RefPtr<VideoPlayer> keep(this);
  report(EventType::COMPLETED);
  // Copied: the hook may be replaced while it runs.
  if (std::function<void()> hook = completionHook()) hook();
  return true;
}

void VideoPlayer::setLength(double seconds) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(seconds > 0)) {
    logAssert(kTag, "video length %f refused; it stays %f", seconds, length_);
    return;
  }
  length_ = seconds;
}

void VideoPlayer::setEventListener(EventCallback callback) {
  listener_ = std::move(callback);
}

void VideoPlayer::report(EventType event) {
  trace(eventName(event));
  if (!listener_) return;
  RefPtr<VideoPlayer> keep(this);
  // Copied: the listener may replace itself (or drop the player's last owner).
  EventCallback listener = listener_;
  listener(this, event);
}

void VideoPlayer::setVisible(bool visible) {
  bool changed = visible != isVisible();
  Node::setVisible(visible);
  if (changed) trace(visible ? "visible=1" : "visible=0");
}

void VideoPlayer::onEnter() {
  Node::onEnter();
  // A clean-up (removal from a parent) drops the update; a view added again plays on.
  scheduleUpdate();
}

void VideoPlayer::update(float dt) {
  if (state_ != State::Playing) return;
  played_ += dt;
  // With the default length of 5 seconds and frames of 0.5 seconds, the tenth frame brings played_
  // to 5.0 and completes the video.
  if (autoComplete && played_ >= length_) complete();
}

void VideoPlayer::draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) {
  const Size& size = getContentSize();
  if (!(size.width > 0 && size.height > 0)) return;
  Color4F frame = kFrameColor;
  frame.a = displayedOpacity;
  renderer.drawSolidRect(world, Rect{Vec2::ZERO, size}, frame);

  std::string text = displayName();
  if (text.empty()) return;
  if (captionText_ != text) {
    // Made once per name, and not retried when the font is missing (logged once).
    float fontSize = std::clamp(size.height / 12, 12.0f, 48.0f);
    // The font size comes from the view's height when the label is made: 600 gives 50, lowered to
    // 48, and 120 gives 10, raised to 12. A later resize reuses the label and changes only its
    // scale and position.
    caption_ = Label::createWithSystemFont(text, kCaptionFont, fontSize);
    captionText_ = text;
  }
  if (!caption_) return;
  const Size& textSize = caption_->getContentSize();
  // Leaves a tenth of the width free: a caption 400 wide in a view 200 wide gets 0.9 * 200 / 400 =
  // 0.45. The cap of 1 below keeps short names from being enlarged.
  float fit = textSize.width > 0 ? 0.9f * size.width / textSize.width : 1.0f;
  caption_->setScale(std::min(1.0f, fit));
  caption_->setPosition(size.width / 2, size.height / 2);
  caption_->visit(renderer, world, displayedOpacity);
}

}  // namespace engine
