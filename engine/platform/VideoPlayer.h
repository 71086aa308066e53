#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;

/// The video player view. On the phone the picture is a view the host owns,
/// laid over the game's surface; this stand-in plays nothing: it keeps the
/// playback state, reports it to its listener and to the trace, and draws a
/// placeholder frame (a dark rectangle of its content size with the file's
/// name in the middle), placed like any node by its position, anchor, scale
/// and content size.
///
/// A stand-in video never ends by itself unless the host lets it: with
/// `setAutoComplete(true)` (the desktop player and the headless runner) a
/// playing video completes once it has played `getLength()` seconds of game
/// time, counted in the frames in which the view is running and the
/// Director is not paused. Tests complete it on demand with `complete()`.
///
/// States and events: `play` starts the file from its beginning (PLAYING);
/// `pause` holds a playing video (PAUSED); `resume` continues a paused one
/// (PLAYING); `stop` ends a playing or paused one and rewinds it (STOPPED);
/// reaching the end, or `complete`, ends a playing one (COMPLETED). A call
/// that does not fit the state (pausing a stopped video, ...) does nothing
/// and reports nothing. Each event goes to the listener and to the trace,
/// as an event of kind "video" with the detail
///
///     <EVENT> "<file name>"
///
/// (PLAYING, PAUSED, STOPPED or COMPLETED; the file's name without its
/// directory, quoted with traceQuote), and so do visibility changes
/// (`visible=<0|1> "<file name>"`) and a play refused for a missing file
/// (`missing "<file name>"`). Leaving the scene or being destroyed reports
/// nothing.
///
/// Game thread only, like every node.
class VideoPlayer final : public Node {
 public:
  /// What the listener is told.
  enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
  /// The listener: the player (kept alive during the call; the listener may
  /// remove it from its parent) and the event.
  using EventCallback = std::function<void(VideoPlayer* sender, EventType event)>;

  /// Where playback stands.
  enum class State { Idle, Playing, Paused, Stopped, Completed };

  /// The length of a stand-in video, in seconds of game time, unless set.
  static constexpr double kDefaultLength = 5.0;

  /// A new autoreleased player with no file, stopped.
  static VideoPlayer* create();

  /// Lets playing videos complete by themselves after their length (hosts),
  /// or not (the default: tests complete them with `complete`).
  /// Process-wide; game thread.
  static void setAutoComplete(bool enabled);
  static bool isAutoComplete();
  /// Called whenever a player completes, after its listener: how a host's
  /// video view reports the end of a video to the host's native side (the
  /// desktop player and the runner call the game's video-complete native).
  /// Null for none. Process-wide; game thread.
  static void setCompletionHook(std::function<void()> hook);

  /// Sets the video file: an absolute path, or a name taken under the
  /// writable directory (FileUtils). Whether it exists is checked by `play`.
  /// Does not change the playback state.
  void setFileName(const std::string& file);
  /// The file as set.
  const std::string& getFileName() const { return file_; }
  /// The path `play` opens (the file name resolved as `setFileName` says).
  std::string getFilePath() const;

  /// Starts the file from its beginning (also when it is already playing or
  /// paused). No file set, or a missing file: one log line, and the state
  /// does not change.
  void play();
  /// Holds a playing video where it is.
  void pause();
  /// Continues a paused video.
  void resume();
  /// Ends a playing or paused video and rewinds it.
  void stop();
  /// Ends a playing video as if it had reached its end (tests, hosts).
  /// Returns false, doing nothing, when no video is playing.
  bool complete();

  State getState() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  /// Seconds of the video played since the last `play` (0 when stopped).
  double getPlayedTime() const { return played_; }

  /// The video's length in seconds (kDefaultLength unless set); a length
  /// that is not positive is refused with a log line.
  void setLength(double seconds);
  double getLength() const { return length_; }

  /// Lays the view out for a parent of `size` (window points). On the
  /// phone the host sizes its view from it; the stand-in keeps it and
  /// draws by its node transform and content size as before.
  void layoutForParentSize(const Size& size) { parentSize_ = size; }
  const Size& getParentSize() const { return parentSize_; }

  /// Sets the listener (replacing any); null for none.
  void setEventListener(EventCallback callback);

  /// Shows or hides the view (traced when it changes).
  void setVisible(bool visible) override;

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  VideoPlayer();
  ~VideoPlayer() override;

 private:
  void report(EventType event);
  void trace(const std::string& what) const;
  std::string displayName() const;

  std::string file_;
  State state_ = State::Idle;
  double played_ = 0;
  double length_ = kDefaultLength;
  EventCallback listener_;
  Size parentSize_;
  RefPtr<Label> caption_;
  std::string captionText_;
};

}  // namespace engine
