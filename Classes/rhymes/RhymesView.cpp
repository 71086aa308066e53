/*
 * Plays one rhyme video and moves between rhymes by replacing the whole video view. RhymesCount
 * picks the video, so it has to be right before buildVideoView runs. A tap on next or previous
 * either steps at once or requests a download and stores the direction; update later finds the
 * host's report in the key-value store and takes the step. The next, previous and replay buttons
 * are shown and hidden through helpers that also tell the host, so the sprite and the host's
 * button change together.
 */
#include "rhymes/RhymesView.h"

#include "app/GameGlobals.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "rhymes/RhymeTable.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "RhymesView";
constexpr const char* kRhymesViewKey = "isRhymesView";
constexpr const char* kNextKey = "isNext";
constexpr const char* kSuccessKey = "isRhymesViewSuccess";
constexpr const char* kCompleteKey = "VideoCompleteCallBack";

constexpr const char* kScreenImage = "Loading_Screen.png";
constexpr const char* kSoundOnImage = "Main_Screen_soundon.png";
constexpr const char* kSoundOffImage = "Main_Screen_sounof.png";

constexpr Vec2 kVideoAt{384, 450};
constexpr Vec2 kVideoScale{0.93f, 0.8f};
constexpr Vec2 kInnerFrameAt{386, 444};
constexpr Vec2 kInnerFrameScale{1.3f, 1.27f};
constexpr float kButtonScaleY = 0.8f;
constexpr Vec2 kReplayPulse{0.9f, 0.7f};
constexpr float kPulseTime = 0.25f;

constexpr float kFrameHidden = 0.5f;
constexpr float kStepBusy = 2.0f;
constexpr float kSoundLock = 0.25f;
constexpr float kMusicOnVolume = 0.1f;

// The row of buttons, in the order they are added (between them the
// replay button, whose scale pulses).
struct Button {
  // A pointer to member lets a constant table entry say which field of the layer addButton fills
  // in.
  Sprite* RhymesView::*member;
  const char* image;
  Vec2 at;
};
constexpr Button kHome{&RhymesView::homeButton, "Main_Screen_menu.png", {75, 960}};
constexpr Button kSound{&RhymesView::soundButton, kSoundOnImage, {175, 960}};
constexpr Button kNext{&RhymesView::nextButton, "Main_Screen_next.png", {703, 960}};
constexpr Button kReplay{&RhymesView::replayButton, "Main_Screen_replay.png", {603, 960}};
constexpr Button kPrev{&RhymesView::prevButton, "Main_Screen_prev.png", {275, 960}};

void setKey(const char* key, bool value) {
  KeyValueStore& store = KeyValueStore::instance();
  store.setBoolForKey(key, value);
  store.flush();
}

// The box is in the layer's coordinates, so the point must be too; touchPoint is. Visibility is
// not considered, so a caller whose button can be hidden has to test isVisible itself.
bool hits(const Sprite* button, const Vec2& point) {
  return button->getBoundingBox().containsPoint(point);
}

}  // namespace

// Clears the global only while it still names this layer's view: a newer player built before this
// one is destroyed has already stored its own view there.
RhymesView::~RhymesView() {
  // The view goes with this layer; nothing may name it afterwards.
  if (_videoPlayer == videoView_) _videoPlayer = nullptr;
}

bool RhymesView::init() {
  demoClass::StopAnimation();
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenRhymesView);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  setKey(kRhymesViewKey, true);
  demoClass::hideRhymesButton();

  // Made before the first video plays (the stand-in view reports PLAYING at
  // once, a host's view later), added over everything below.
  loadingOverlay = spriteOrEmpty(kScreenImage);
  buildVideoView();

  const Size window = Director::getInstance()->getWinSize();
  const Vec2 centre{window.width / 2, window.height / 2};
  background = createSprite(this, kScreenImage, centre, 0);
  // The background and this frame share z 0, so the order of adding puts the frame on top. The
  // video at z 4 and the buttons at z 5 lie above both.
  innerFrame = createSprite(this, "InnerFrame.png", designPoint(kInnerFrameAt), 0);
  innerFrame->setScale(kInnerFrameScale.x * POSX(), kInnerFrameScale.y * POSY());

  // The image is a separate argument because the sound button's picture depends on music, while
  // the other buttons pass the one in their table entry.
  auto addButton = [this](const Button& button, const char* image) {
    Sprite* sprite = createSprite(this, image, designPoint(button.at), kButtonZ);
    sprite->setScale(POSX(), kButtonScaleY * POSY());
    this->*button.member = sprite;
  };
  addButton(kHome, kHome.image);
  addButton(kSound, music == 1 ? kSoundOnImage : kSoundOffImage);
  if (music == 1) {
    demoClass::StartSound();
  } else {
    demoClass::StopSound();
  }
  addButton(kNext, kNext.image);
  addButton(kReplay, kReplay.image);
  // The show helpers dereference their sprites, so each may be called only after its button has
  // been added.
  showReplay(false);
  replayButton->stopAllActions();
  // One cycle takes 0.5 s: 0.25 s down to 0.9 by 0.7 of the design factors, then 0.25 s back to 1
  // by 0.8, the scale addButton set. As this action never ends, the replay tap cannot use the
  // running-action test that next and previous use.
  replayButton->runAction(RepeatForever::create(
      Sequence::create(ScaleTo::create(kPulseTime, kReplayPulse.x * POSX(), kReplayPulse.y * POSY()),
                       ScaleTo::create(kPulseTime, POSX(), kButtonScaleY * POSY()))));
  addButton(kPrev, kPrev.image);
  setHomeButton(homeButton);

  loadingOverlay->setPosition(centre);
  loadingOverlay->setScale(POSX(), POSY());
  // If PLAYING hid the overlay while the view was being built, it stays hidden: adding it does not
  // change its visibility.
  addChild(loadingOverlay, kOverlayZ);

  // The ends of the table have no neighbour to step to: rhyme 1 loses previous and rhyme 5 loses
  // next.
  if (RhymesCount == 1) showPrev(false);
  if (RhymesCount == kRhymeCount) showNext(false);

  scheduleEnabledKeyBack();
  bindTouches();
  Touch_Enable();
  scheduleUpdate();
  return true;
}

// Shared by init and step. It overwrites both videoView_ and the global _videoPlayer, so an
// earlier view must be removed before the call, while videoView_ still names it.
void RhymesView::buildVideoView() {
  videoView_ = VideoPlayer::create();
  _videoPlayer = videoView_;
  videoView_->setPosition(designPoint(kVideoAt));
  videoView_->setScale(kVideoScale.x * POSX(), kVideoScale.y * POSY());
  videoView_->setAnchorPoint(Vec2{0.5f, 0.5f});
  videoView_->setContentSize(Director::getInstance()->getWinSize());
  videoView_->setVisible(true);
  videoView_->layoutForParentSize(Size{768 * POSX(), 1024 * POSY()});
  addChild(videoView_, kVideoZ);
  // Set before play, so that a PLAYING event sent from within play still reaches the overlay.
  videoView_->setEventListener(
      [this](VideoPlayer* sender, VideoPlayer::EventType event) { videoEventCallback(sender, event); });
  if (const Rhyme* rhyme = rhymeNumbered(RhymesCount)) {
    videoView_->setFileName(FileUtils::instance().writablePath() + rhyme->video);
    videoView_->play();
    // An absent file never reports PLAYING: the overlay would hide the
    // buttons for good.
    if (!FileUtils::instance().isFileExist(videoView_->getFilePath())) loadingOverlay->setVisible(false);
  } else {
    logAssert(kLogTag, "no rhyme %d: the player shows no video", RhymesCount);
  }
}

// COMPLETED and the completion key read in update both end in showReplay(true), so it does no harm
// when both arrive for the same video.
void RhymesView::videoEventCallback(VideoPlayer*, VideoPlayer::EventType event) {
  switch (event) {
    case VideoPlayer::EventType::PLAYING:
      logDebug(kLogTag, "PLAYING");
      loadingOverlay->setVisible(false);
      break;
    case VideoPlayer::EventType::PAUSED:
      logDebug(kLogTag, "PAUSED");
      break;
    case VideoPlayer::EventType::STOPPED:
      logDebug(kLogTag, "STOPPED");
      break;
    case VideoPlayer::EventType::COMPLETED:
      logDebug(kLogTag, "COMPLETED");
      showReplay(true);
      break;
  }
}

void RhymesView::update(float) {
  KeyValueStore& store = KeyValueStore::instance();
  if (store.getBoolForKey(kCompleteKey, false)) {
    showReplay(true);
    setKey(kCompleteKey, false);
  }
  // Repeated every frame while music is 0, so host sound started in the meantime is stopped again.
  if (music == 0) demoClass::StopSound();
  if (store.getBoolForKey(kSuccessKey, false)) {
    // Cleared before the step and even when the step is refused, so one report moves the player by
    // one rhyme at most.
    setKey(kSuccessKey, false);
    // Also a download the player did not ask for lands here (from the list,
    // a repeated request, one from an earlier visit); from either end of
    // the table its step is refused and the rhyme stays.
    if (store.getBoolForKey(kNextKey, false)) {
      stepForward();
    } else {
      stepBackward();
    }
  }
}

void RhymesView::stepForward() {
  step(+1);
}

void RhymesView::stepBackward() {
  step(-1);
}

// Checks only that the target number is in the table; whether its video is present is for
// askForMissing to find out beforehand. From rhyme 4 with by = +1, number 5 is valid: previous is
// shown, RhymesCount becomes 5, the view is rebuilt and next is hidden. From rhyme 5 the target 6
// is refused before anything changes.
void RhymesView::step(int by) {
  if (!rhymeNumbered(RhymesCount + by)) {
    logDebug(kLogTag, "no rhyme %d to step to; rhyme %d stays", RhymesCount + by, RhymesCount);
    return;
  }
  innerFrame->setVisible(false);
  // Drops a Show still pending from a step less than 0.5 s ago, which would bring the frame back
  // early.
  innerFrame->stopAllActions();
  innerFrame->runAction(Sequence::create(DelayTime::create(kFrameHidden), Show::create()));
  showReplay(false);
  (by > 0 ? nextButton : prevButton)->runAction(DelayTime::create(kStepBusy));
  if (by > 0) {
    showPrev(true);
  } else {
    showNext(true);
  }
  RhymesCount += by;
  // RhymesCount already holds the new number here, because buildVideoView chooses the file by it.
  removeChild(videoView_, true);
  buildVideoView();
  if (RhymesCount == kRhymeCount) showNext(false);
  if (RhymesCount == 1) showPrev(false);
}

void RhymesView::onKeyReleased(KeyCode key, Event*) {
  if (key == KeyCode::KEY_BACK && leaveForActivitySelect(false)) demoClass::showRhymesButton();
}

void RhymesView::Touch_Enable() {
  setAllInputEnabled(true);
}

void RhymesView::Touch_Disable() {
  setAllInputEnabled(false);
}

bool RhymesView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  return true;
}

void RhymesView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
}

void RhymesView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  logReleasePoint(kLogTag, touchPoint);

  if (isHomeButtonFree(touchPoint) && leaveForActivitySelect(true)) demoClass::showRhymesButton();
  // The running-action test ignores taps during the 2 s delay that step puts on the button of its
  // direction.
  if (hits(nextButton, touchPoint) && nextButton->getNumberOfRunningActions() == 0 &&
      nextButton->isVisible()) {
    TapSound();
    if (askForMissing(RhymesCount + 1, true)) return;
    stepForward();
  }
  if (hits(prevButton, touchPoint) && prevButton->getNumberOfRunningActions() == 0 &&
      prevButton->isVisible()) {
    TapSound();
    if (askForMissing(RhymesCount - 1, false)) return;
    stepBackward();
  }
  if (hits(replayButton, touchPoint) && replayButton->isVisible()) {
    TapSound();
    // Replay keeps the current view and starts the same file again, where a step would build a new
    // view.
    videoView_->stop();
    if (const Rhyme* rhyme = rhymeNumbered(RhymesCount)) {
      videoView_->setFileName(FileUtils::instance().writablePath() + rhyme->video);
    }
    videoView_->play();
    showReplay(false);
  }
  if (hits(soundButton, touchPoint)) toggleSound();
}

bool RhymesView::askForMissing(int number, bool forward) {
  const Rhyme* rhyme = rhymeNumbered(number);
  // False tells the caller to go on and step: either the video is present, or the number is
  // outside the table and step refuses it.
  if (!rhyme || isRhymeDownloaded(*rhyme)) return false;
  demoClass::DownloadVideo(rhyme->video);
  // A single key holds the direction, so a later request overwrites that of an earlier one still
  // under way.
  setKey(kNextKey, forward);
  return true;
}

// Keeps four things in agreement: music, the background volume, the button's picture and the
// host's sound. Switching on sets the volume to 0.1, not to full.
void RhymesView::toggleSound() {
  TapSound();
  lockTouches(this, kSoundLock);
  AudioEngine& audio = AudioEngine::instance();
  if (music == 1) {
    music = 0;
    audio.setBackgroundMusicVolume(0);
    soundButton->setTexture(kSoundOffImage);
    demoClass::StopSound();
  } else {
    music = 1;
    audio.setBackgroundMusicVolume(kMusicOnVolume);
    soundButton->setTexture(kSoundOnImage);
    demoClass::StartSound();
  }
}

void RhymesView::showNext(bool shown) {
  nextButton->setVisible(shown);
  shown ? demoClass::showNextButton() : demoClass::hideNextButton();
}

void RhymesView::showPrev(bool shown) {
  prevButton->setVisible(shown);
  shown ? demoClass::showPrevButton() : demoClass::hidePrevButton();
}

void RhymesView::showReplay(bool shown) {
  replayButton->setVisible(shown);
  shown ? demoClass::showReplayButton() : demoClass::hideReplayButton();
}
