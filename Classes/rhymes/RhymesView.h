#pragma once

#include "activities/ActivityScene.h"
#include "common/SceneFactory.h"
#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

/// The rhyme player (activity 8): one of the five rhyme videos in a video
/// view, under a row of buttons: home, sound, previous, replay and next. The
/// rhyme list sets `RhymesCount` and opens it; the loading screen opens it
/// for level 8 too. It has no baby and no entry voice.
///
/// Entry: the host stops listening, the screen view is reported, "isRhymesView"
/// is set true (so a download the host reports also sets
/// "isRhymesViewSuccess"), the video of rhyme `RhymesCount` plays behind a
/// loading overlay that goes at its first PLAYING. Input is on; the back key
/// listens from 1.0 s.
///
/// Steps: next and previous move one rhyme when that rhyme's video is
/// present; for a missing one they ask the host to download it and record
/// the direction in "isNext", and the step follows by itself in the frame
/// after the host reports a download. A step keeps `RhymesCount` within 1
/// to 5 (a reported download that would leave the table changes nothing)
/// and replaces the video view, which `_videoPlayer` always names while the
/// player lives. The replay button shows when a video completes and plays
/// it again. The sound button switches `music` and the host's sound, with
/// all input off for 0.25 s. Home and back follow the home-and-back rule.
///
/// The buttons are sprites tested at touch end. Positions are design points
/// times the design factors; the player is not squeezed. The layer owns
/// its nodes, the video view included. Game thread only.
class RhymesView final : public ActivityScene {
 public:
  static constexpr int kVideoZ = 4;
  static constexpr int kButtonZ = 5;
  static constexpr int kOverlayZ = 10001;

  /// A new autoreleased layer; null when `init` fails.
  static RhymesView* create() { return createInitialized<RhymesView>(); }
  /// A new autoreleased scene holding a new layer (an empty scene when the
  /// layer cannot be built).
  static engine::Scene* createScene() { return createSceneWith<RhymesView>(); }

  /// Builds the player and starts the video (see the class comment). True.
  bool init();

  /// The video view's events: PLAYING hides the loading overlay for good,
  /// COMPLETED shows the replay button; each is logged by its name.
  void videoEventCallback(engine::VideoPlayer* sender, engine::VideoPlayer::EventType event);
  /// Every frame: a completed video shows the replay button; with `music` 0
  /// the host's sound is stopped; a reported download takes the step
  /// "isNext" records.
  void update(float dt) override;

  /// Back key (6): the home-and-back rule without the tap sound.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  /// Switch the engine's event dispatcher on / off as a whole.
  void Touch_Enable();
  void Touch_Disable();

  /// Store the touch point; began takes every touch.
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchesMoved(engine::Touch* touch, engine::Event* event) override;
  /// Logs the release point, then tests home, next, previous, replay and
  /// sound in this order (a download request ends the handling).
  void onTouchesEnded(engine::Touch* touch, engine::Event* event) override;

  /// One rhyme on / back, when that rhyme lies within 1 to 5 (else
  /// nothing): the inner frame hidden for 0.5 s, the replay button hidden,
  /// the button that steps busy for 2.0 s, the other shown, a new video
  /// view; the button is hidden at the end of the table.
  void stepForward();
  void stepBackward();

  // --- Members ------------------------------------------------------------

  engine::Sprite* innerFrame = nullptr;
  engine::Sprite* loadingOverlay = nullptr;
  engine::Sprite* background = nullptr;
  engine::Vec2 touchPoint;
  engine::Sprite* soundButton = nullptr;
  engine::Sprite* homeButton = nullptr;
  engine::Sprite* nextButton = nullptr;
  engine::Sprite* prevButton = nullptr;
  engine::Sprite* replayButton = nullptr;

  /// The live video view (the one `_videoPlayer` names).
  engine::VideoPlayer* getVideoView() const { return videoView_; }

 private:
  friend class SceneFactory;
  RhymesView() = default;
  ~RhymesView() override;

  void buildVideoView();
  void step(int by);
  /// Asks for rhyme `number`'s video when it is missing and records the
  /// direction; true when it asked.
  bool askForMissing(int number, bool forward);
  void showNext(bool shown);
  void showPrev(bool shown);
  void showReplay(bool shown);
  void toggleSound();

  engine::VideoPlayer* videoView_ = nullptr;
};
