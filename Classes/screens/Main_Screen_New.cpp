/*
 * Runs one visit to the main screen, from a timed entry to the press on the play button that leads
 * to the loading screen. `init` builds the parts, starts their actions and locks touches until the
 * entry has played out. After that a touch is stored in layer space and offered to two groups of
 * hit tests, and the button reactions lock touches again while they run. Busy states live in the
 * nodes themselves: a running action on the baby, an opacity below 255 on a title. `IsPanelOpen`
 * and `music` are read at entry, not reset, so the panel and the sound button start from their
 * current values.
 */
#include "screens/Main_Screen_New.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCSetAnimation.h"
#include "common/CommonHelpers.h"
#include "common/InputLock.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine_ext/SkeletonAnimation.h"
#include "screens/LanguageSelection.h"
#include "screens/LoadingScreen.h"

using engine::Vec2;

namespace {

constexpr const char* kLogTag = "Main_Screen_New";

constexpr const char* kIdleKey = "idle_animation";
constexpr const char* kNavigateKey = "navigate";
constexpr const char* kShowMoreKey = "show_more";
constexpr const char* kShowMorePopupKey = "show_more_popup";
constexpr const char* kStartVocalKey = "Start_Vocal";
constexpr const char* kEnabledKeyBackKey = "EnabledKeyBack";

constexpr const char* kTitleVoice = "wobblenook.mp3";
constexpr const char* kMusic = "LevelScreenMusic.mp3";
constexpr const char* kPlaySound = "particle 1.mp3";
constexpr const char* kPlayParticle = "ToolCompleteParticle.plist";
constexpr const char* kSoundOnImage = "Main_Screen_soundon.png";
constexpr const char* kSoundOffImage = "Main_Screen_sounof.png";

constexpr int kEnglish = 13;
constexpr float kMusicVolume = 0.3f;
constexpr float kMusicVolumeOnSwitch = 0.1f;
constexpr float kGrowth = 1.1f;
constexpr int kPulseActionTag = 5556;

// Timeline of one visit, in seconds after entry.
constexpr float kTouchEnableTime = 4.5f;
constexpr float kKeyBackTime = 1.0f;
constexpr float kShowMorePopupTime = 1.0f;
constexpr float kStartVocalTime = 2.0f;
constexpr float kIdleInterval = 4.0f;
constexpr float kButtonsSlideDelay = 1.5f;
constexpr float kButtonsSlideTime = 0.3f;
// The settings button arrives at 1.5 + 0.3 = 1.8 s, so a panel that starts open unfolds from it
// just after, at 2.0 s.
constexpr float kPanelOpenDelayAtEntry = 2.0f;
// Shared by letter pieces, balloons and bubbles. Each move takes `kFlightStep`, so a path with
// four moves ends at 2.0 + 4 * 0.33 = 3.32 s, before touches are unlocked at 4.5 s.
constexpr float kFlightDelay = 2.0f;
constexpr float kFlightStep = 0.33f;

// Input lock windows after a reaction, seconds.
constexpr float kPlayLock = 1.5f;
constexpr float kSettingsLock = 1.3f;
constexpr float kLanguageLock = 0.6f;
constexpr float kSoundLock = 0.25f;
constexpr float kShareLock = 0.6f;
constexpr float kNavigateDelay = 1.5f;
constexpr float kShowMoreDelay = 1.5f;
// The baby stays busy this long beyond its tap animation.
constexpr float kBabyTapMargin = 0.25f;

// Side buttons: one column; the panel's buttons hide under the settings button.
constexpr float kSideX = 54;
constexpr float kSideStartX = -150;
constexpr float kLanguageY = 870;
constexpr float kSettingsY = 770;
constexpr float kSoundOpenY = 670;
constexpr float kShareOpenY = 570;

// Hit rectangles in the layer's space, design points (y of the title shifted).
constexpr engine::Rect kBabyRect{237, 512, 400, 200};
constexpr engine::Rect kEnglishTitleRect{194, 768, 450, 200};

// A design point whose y gets `shifts` times the tall-screen shift.
struct ShiftedPoint {
  float x;
  float y;
  // How many times `at` adds `tallShift_` to y: 0 leaves the point alone, 1 moves it along with
  // the top of the screen, and -1, used for the start of balloon 4, pushes it further down.
  int shifts = 0;
};

struct Cloud {
  int number;
  Vec2 at;
  int z;
};
// The number is both part of the file name and the slot in `clouds_`. There is no number 3 here,
// so `buildSky` leaves slots 0 and 3 unfilled.
constexpr Cloud kClouds[] = {
    {1, {165, 388}, 2},
    {2, {608, 398}, 2},
    {4, {239, 43}, 5},
    {5, {645, 2}, 5},
};

// The English title; every x carries the title's shift of -20.
constexpr float kTitleShiftX = -20;
struct TitleWord {
  const char* image;
  ShiftedPoint at;
  float fadeInDelay;
};
constexpr TitleWord kTitleWord1{"Main_Screen_Title_wob.png", {265 + kTitleShiftX, 961, 1}, 1.0f};
constexpr TitleWord kTitleWord2{"Main_Screen_Title_ble.png", {401 + kTitleShiftX, 968, 1}, 1.2f};
constexpr TitleWord kTitleWord3{"Main_Screen_Title_noo.png", {549 + kTitleShiftX, 961, 1}, 1.4f};
constexpr const char* kTitleWord4Image = "Main_Screen_Title_kee.png";
constexpr ShiftedPoint kTitleWord4At{414 + kTitleShiftX, 862, 1};
// Timed to the letter pieces, which finish at 2.0 + 3 * 0.33 = 2.99 s and then jump away. The
// whole word appears at 3.0 s in their place, so changing the flight times means changing this
// too.
constexpr float kTitleWord4ShowTime = 3.0f;
constexpr float kTitleFadeTime = 0.2f;
constexpr Vec2 kEnglishTitleAnchor{0.5f, 0.8f};
constexpr float kEnglishBobDelay = 4.5f;

// The fourth word's letter pieces: start, then three moves.
constexpr const char* kLetterPieceFormat = "Main_Screen_Title_kee_%d.png";
struct LetterPiece {
  int number;
  ShiftedPoint path[4];
};
constexpr LetterPiece kLetterPieces[] = {
    {1, {{179, 121}, {179, 452}, {96, 604}, {236 + kTitleShiftX, 849, 1}}},
    {2, {{-100, 487}, {389, 461}, {431, 676}, {363 + kTitleShiftX, 866, 1}}},
    {3, {{900, 288}, {672, 311}, {611, 641}, {482 + kTitleShiftX, 868, 1}}},
    {4, {{380, 414}, {537, 586}, {683, 702}, {609 + kTitleShiftX, 852, 1}}},
};

// The one title picture of the other languages, first match.
struct TitlePicture {
  int language;
  const char* image;
};
// A language that is neither English nor listed here gets no title at all; `titleImage_` is then
// not set by `buildTitle`, which is why the hit test checks it for null.
constexpr TitlePicture kTitlePictures[] = {
    {54, "Chinese(Simplified).png"},
    {19, "French.png"},
    {10, "German.png"},
    {15, "Spanish.png"},
    {34, "Dutch.png"},
    {41, "Russian.png"},
    {29, "Korean.png"},
    {26, "Japanese.png"},
    {2, "Arabic.png"},
    {21, "Hindi.png"},
};
constexpr ShiftedPoint kTitlePictureAt{393, 890, 1};
constexpr float kTitlePictureDelay = 1.0f;
constexpr float kTitlePictureBobDelay = 1.0f;
constexpr float kBobDistance = 10;
constexpr float kBobTime = 0.5f;

// Balloons and bubbles: start, then up to four moves.
constexpr const char* kBalloonFormat = "Main_Screen_baloon%d.png";
constexpr const char* kBubbleImage = "Main_Screen_bubble.png";
constexpr float kBubbleScale = 0.1f;
struct Flight {
  int number;
  // Number of used entries in `path`, the start included. It must match the initializer: unused
  // entries are zero, so a count that is too high would add a move towards the bottom left corner.
  int pointCount;
  ShiftedPoint path[5];
};
constexpr Flight kBalloons[] = {
    {1, 5, {{-150, 418}, {224, 483}, {542, 560}, {540, 878}, {550, 1111, 1}}},
    {2, 4, {{900, 170}, {66, 647}, {175, 874}, {75, 1111, 1}}},
    {3, 4, {{-150, 647}, {247, 891}, {607, 924}, {732, 1111, 1}}},
    {4, 5, {{371, -150, -1}, {158, 471}, {716, 651}, {167, 852}, {436, 1111, 1}}},
};
constexpr Flight kBubbles[] = {
    {1, 5, {{609, -150}, {394, 378}, {540, 497}, {298, 744}, {495, 1111, 1}}},
    {2, 5, {{83, -150}, {572, 219}, {348, 448}, {702, 725}, {603, 1111, 1}}},
    {3, 5, {{384, -150}, {282, 377}, {455, 569}, {206, 711}, {-250, 850, 1}}},
};

// The baby's random moves by draw (1 to 6), and what its taps play.
constexpr const char* kIdleMoves[] = {"Down", "Left", "Right", "Up", "Sleepy", "Yes"};
struct BabyTap {
  const char* sound;
  const char* animation;
};
constexpr BabyTap kBabyTaps[] = {{"Baby_Tap1.mp3", "Tap1"}, {"Baby_Tap2.mp3", "Tap2"}};

std::string formatted(const char* format, int number) {
  // The names built here are well under 64 characters; `snprintf` would cut a longer one short,
  // and the picture would then be looked up under the wrong name. The format must hold exactly one
  // `%d`.
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

// The wobble of a tapped title: 0.8 s of turns, 1.5 s of rest, then the fade
// back to 255 that ends its busy marker.
engine::Action* titleWobble() {
  // An angle of 355 is the same pose as -5, so the title tips 5 degrees one way and 10 the other
  // before it is upright again. Opacity reaches 255 after 0.8 + 1.5 + 0.8 = 3.1 s, and only then
  // does the title accept another tap.
  return engine::Sequence::create(engine::RotateTo::create(0.2f, 355), engine::RotateTo::create(0.2f, 10),
                                  engine::RotateTo::create(0.2f, 355), engine::RotateTo::create(0.2f, 0),
                                  engine::DelayTime::create(1.5f), engine::FadeTo::create(0.8f, 255));
}

engine::Action* bob(float delay) {
  const float distance = kBobDistance * POSY();
  // The delay is inside the repeated sequence, so it comes before every dip and not just the
  // first: with a delay of 4.5 s the cycle lasts 5.5 s, with 1.0 s it lasts 2.0 s. The two moves
  // cancel out, so the node doesn't drift.
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::MoveBy::create(kBobTime, Vec2{0, -distance}),
      engine::MoveBy::create(kBobTime, Vec2{0, distance})));
}

}  // namespace

Vec2 Main_Screen_New::at(float x, float y, int shifts) const {
  // The shift is added in design units, before the scaling: y = 870 with one shift becomes POSY()
  // * (870 + tallShift_).
  return Vec2{POSX() * x, POSY() * (y + static_cast<float>(shifts * tallShift_))};
}

bool Main_Screen_New::init() {
  // Must come before the build calls, since `at` reads `tallShift_` for the positions they set.
  tallShift_ = isIphone5 ? kTallShift : 0;
  demoClass::StopAnimation();
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenMain);

  buildSky();
  buildBaby();
  buildPlayButton();
  buildTitle();
  buildBalloonsAndBubbles();
  buildSideButtons();

  scheduleOnce([this](float dt) { Start_Vocal(dt); }, kStartVocalTime, kStartVocalKey);
  scheduleOnce([this](float dt) { EnabledKeyBack(dt); }, kKeyBackTime, kEnabledKeyBackKey);

  engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
  // Covers the whole entry, the last flight and the title included, so no reaction can interfere
  // with a part that is still on its way in.
  lockTouches(this, kTouchEnableTime);
  scheduleOnce([this](float dt) { show_more_popup(dt); }, kShowMorePopupTime, kShowMorePopupKey);

  if (isIphone5) {
    setScaleY(0.8f * POSY());
    // Makes up for the squeeze of the layer, which also shrinks its children: with POSY() at 1 the
    // picture ends up at 0.8 * 1.3 = 1.04 of its height and still fills the screen from top to
    // bottom.
    background_->setScaleY(1.3f * POSY());
  }
  demoClass::StopAnimation();
  startPanel();
  return true;
}

void Main_Screen_New::buildSky() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const Vec2 centre{win.width / 2, win.height / 2};

  background_ = spriteOrEmpty("Main_Screen_bg.png");
  background_->setPosition(centre);
  background_->setScale(POSX(), POSY());
  addChild(background_, 0);

  rays_ = spriteOrEmpty("Main_Screen_rays.png");
  rays_->setPosition(centre);
  rays_->setScale(POSX(), POSY());
  addChild(rays_, 0);
  rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, -360)));

  for (const Cloud& cloud : kClouds) {
    engine::Sprite* sprite = spriteOrEmpty(formatted("Main_Screen_Cloud_%d.png", cloud.number));
    sprite->setPosition(at(cloud.at.x, cloud.at.y));
    sprite->setScale(POSX(), POSY());
    addChild(sprite, cloud.z);
    clouds_[static_cast<size_t>(cloud.number)] = sprite;
    // Each call draws its own durations, so the clouds swell and shrink out of step with one
    // another.
    ScaleInOutEffect_main(sprite);
  }
}

void Main_Screen_New::buildBaby() {
  baby_ = SkeletonAnimation::createWithFile("ui_bABY.json", "ui_bABY.atlas", 1.0f);
  // The team's skeletons stand on their position: the feet sit at the bottom
  // centre of the declared size.
  baby_->setAnchorPoint(Vec2{0.5f, 0});
  baby_->setScale(0.8f * POSX(), 0.8f * POSY());
  baby_->setPosition(at(387, 195));
  addChild(baby_, 3);

  baby_->stopAllActions();
  baby_->clearTracks();
  const float tap = GetAnimationDuration(baby_, "Tap2");
  const float lips = GetAnimationDuration(baby_, "Lipsing_EB");
  // The delays last as long as the clips, so the second clip starts when the first is over, and
  // the sequence counts as a running action for that whole time. `touchFirstGroup` takes this to
  // mean that the baby is busy.
  baby_->runAction(engine::Sequence::create(
      CCSetAnimation::create(baby_, "Tap2", false), engine::DelayTime::create(tap),
      CCSetAnimation::create(baby_, "Lipsing_EB", false), engine::DelayTime::create(lips)));
  // The start delay is the length of both entry clips; an earlier idle tick would clear the tracks
  // and cut them off.
  schedule([this](float dt) { idle_animation(dt); }, kIdleKey, kIdleInterval, REPEAT_FOREVER, tap + lips);
}

void Main_Screen_New::buildPlayButton() {
  playButton_ = spriteOrEmpty("Main_Screen_play.png");
  playButton_->setPosition(at(385, 270));
  playButton_->setScale(0);
  addChild(playButton_, 3);
  // The button is invisible at scale 0 for 1.0 s, overshoots to 1.1 times its size by 1.5 s and
  // settles at 2.0 s.
  playButton_->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f),
      engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, kGrowth * POSX(), kGrowth * POSY())),
      engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, POSX(), POSY()))));
  // Runs beside the scaling above, as it only touches the rotation: after every 5 s of rest comes
  // one full turn of 1 s.
  playButton_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(5), engine::RotateBy::create(1, -360))));
}

void Main_Screen_New::buildTitle() {
  if (LanguageID == kEnglish) {
    buildEnglishTitle();
    return;
  }
  for (const TitlePicture& picture : kTitlePictures) {
    if (picture.language != LanguageID) continue;
    titleImage_ = spriteOrEmpty(picture.image);
    titleImage_->setPosition(at(kTitlePictureAt.x, kTitlePictureAt.y, kTitlePictureAt.shifts));
    titleImage_->setScale(POSX(), POSY());
    titleImage_->setOpacity(0);
    addChild(titleImage_, 3);
    titleImage_->runAction(engine::Sequence::create(engine::DelayTime::create(kTitlePictureDelay),
                                                    engine::FadeIn::create(kTitleFadeTime)));
    titleImage_->runAction(bob(kTitlePictureBobDelay));
    return;
  }
}

void Main_Screen_New::buildEnglishTitle() {
  titleLayer_ = engine::Layer::create();
  // With the anchor ignored for positioning, the words can use the same coordinates as children of
  // the screen itself. The anchor then matters only as the pivot, so the wobble turns around a
  // point high up in the layer, near the words.
  titleLayer_->setIgnoreAnchorPointForPosition(true);
  titleLayer_->setAnchorPoint(kEnglishTitleAnchor);
  addChild(titleLayer_, 3);

  auto addWord = [this](const TitleWord& word) {
    engine::Sprite* sprite = spriteOrEmpty(word.image);
    sprite->setPosition(at(word.at.x, word.at.y, word.at.shifts));
    sprite->setScale(POSX(), POSY());
    sprite->setOpacity(0);
    titleLayer_->addChild(sprite, 3);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(word.fadeInDelay),
                                               engine::FadeIn::create(kTitleFadeTime)));
    return sprite;
  };
  // In English this pointer holds just the first word, so a non-null `titleImage_` doesn't mean a
  // picture title; `touchFirstGroup` also checks the language.
  titleImage_ = addWord(kTitleWord1);
  titleWord2_ = addWord(kTitleWord2);
  titleWord3_ = addWord(kTitleWord3);

  titleWord4_ = spriteOrEmpty(kTitleWord4Image);
  titleWord4_->setPosition(at(kTitleWord4At.x, kTitleWord4At.y, kTitleWord4At.shifts));
  titleWord4_->setScale(POSX(), POSY());
  titleWord4_->setVisible(false);
  titleLayer_->addChild(titleWord4_, 3);
  titleWord4_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kTitleWord4ShowTime), engine::Show::create()));

  for (const LetterPiece& piece : kLetterPieces) {
    engine::Sprite* sprite = spriteOrEmpty(formatted(kLetterPieceFormat, piece.number));
    sprite->setScale(POSX(), POSY());
    // The pieces belong to the screen and not to `titleLayer_`, one level below the title and the
    // baby, so they pass behind both and take no part in the bob.
    addChild(sprite, 2);
    sprite->setPosition(kParkingPoint);
    sprite->setPosition(at(piece.path[0].x, piece.path[0].y, piece.path[0].shifts));
    std::vector<engine::Action*> steps{engine::DelayTime::create(kFlightDelay)};
    for (int i = 1; i < 4; ++i) {
      const ShiftedPoint& p = piece.path[i];
      steps.push_back(engine::MoveTo::create(kFlightStep, at(p.x, p.y, p.shifts)));
    }
    // The piece has to leave the spot once it has landed, or it would stay there behind the full
    // word, which bobs and wobbles while the piece stands still.
    steps.push_back(engine::Place::create(kParkingPoint));
    sprite->runAction(engine::Sequence::create(steps));
    letterPieces_[static_cast<size_t>(piece.number)] = sprite;
  }

  titleLayer_->runAction(bob(kEnglishBobDelay));
}

void Main_Screen_New::buildBalloonsAndBubbles() {
  auto fly = [this](engine::Sprite* sprite, const Flight& flight) {
    sprite->setPosition(kParkingPoint);
    sprite->setPosition(at(flight.path[0].x, flight.path[0].y, flight.path[0].shifts));
    std::vector<engine::Action*> steps{engine::DelayTime::create(kFlightDelay)};
    // Entry 0 is the start position set above, so the moves begin at entry 1: five points make
    // four moves.
    for (int i = 1; i < flight.pointCount; ++i) {
      const ShiftedPoint& p = flight.path[i];
      steps.push_back(engine::MoveTo::create(kFlightStep, at(p.x, p.y, p.shifts)));
    }
    sprite->runAction(engine::Sequence::create(steps));
  };
  for (const Flight& flight : kBalloons) {
    engine::Sprite* sprite = spriteOrEmpty(formatted(kBalloonFormat, flight.number));
    sprite->setScale(POSX(), POSY());
    addChild(sprite, 6);
    fly(sprite, flight);
    balloons_[static_cast<size_t>(flight.number)] = sprite;
  }
  for (const Flight& flight : kBubbles) {
    engine::Sprite* sprite = spriteOrEmpty(kBubbleImage);
    sprite->setScale(kBubbleScale * POSX(), kBubbleScale * POSY());
    addChild(sprite, 15);
    fly(sprite, flight);
    bubbles_[static_cast<size_t>(flight.number)] = sprite;
  }
}

void Main_Screen_New::buildSideButtons() {
  const float buttonScale = POSXY();
  // Drawn in this order so the pulse's random durations come out in it.
  const float pulseDelay = engine::randomBetween(2.0f, 4.0f);
  const float pulseUp = engine::randomBetween(0.2f, 0.4f);
  const float pulseBack = engine::randomBetween(0.2f, 0.4f);

  languageButton_ = spriteOrEmpty("Main_Screen_multi.png");
  languageButton_->setPosition(at(kSideStartX, kLanguageY, 1));
  languageButton_->setScale(buttonScale);
  addChild(languageButton_, 10);
  languageButton_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kButtonsSlideDelay),
      engine::EaseBackOut::create(engine::MoveTo::create(kButtonsSlideTime, at(kSideX, kLanguageY, 1)))));
  // In the tall layout both steps grow, so after one cycle the button stays big.
  const float backTo = isIphone5 ? kGrowth : 1.0f;
  // Runs in parallel with the slide above. One changes the scale and the other the position, so
  // they don't disturb each other.
  languageButton_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(pulseDelay),
                               engine::ScaleTo::create(pulseUp, kGrowth * POSX(), kGrowth * POSY()),
                               engine::ScaleTo::create(pulseBack, backTo * POSX(), backTo * POSY()))));

  settingsButton_ = spriteOrEmpty("Main_Screen_setting.png");
  settingsButton_->setPosition(at(kSideStartX, kSettingsY, 1));
  settingsButton_->setScale(buttonScale);
  // One level above the sound and share buttons, which start at this button's resting place and
  // have to slide out from behind it.
  addChild(settingsButton_, 11);
  settingsButton_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kButtonsSlideDelay),
      engine::EaseBackOut::create(engine::MoveTo::create(kButtonsSlideTime, at(kSideX, kSettingsY, 1)))));
  if (isIphone5) settingsButton_->setScale(kGrowth * buttonScale);

  engine::AudioEngine& audio = engine::AudioEngine::instance();
  const char* soundImage = kSoundOffImage;
  if (music == 1) {
    soundImage = kSoundOnImage;
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
  }
  demoClass::StartSound();
  soundButton_ = spriteOrEmpty(soundImage);
  soundButton_->setPosition(at(kSideX, kSettingsY, 1));
  // The closed state of the panel: scale 0 at the settings button's place. `startPanel` and
  // `toggleSettingsPanel` bring the button out from here.
  soundButton_->setScale(0);
  addChild(soundButton_, 10);

  shareButton_ = createSprite(this, "Main_Screen_share.png", at(kSideX, kSettingsY, 1), 10);
  shareButton_->setScale(0);
}

void Main_Screen_New::startPanel() {
  // Needs the share and sound buttons, so it runs after `buildSideButtons`. With the panel closed
  // nothing is left to do, as both are built in the closed state.
  if (IsPanelOpen != 1) return;
  const float target = (isIphone5 ? kGrowth : 1.0f) * POSXY();
  auto slideOut = [&](engine::Sprite* button, float y) {
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(kPanelOpenDelayAtEntry),
                                 engine::Spawn::create(engine::MoveTo::create(0.5f, at(kSideX, y, 1)),
                                                       engine::ScaleTo::create(0.2f, target))));
  };
  slideOut(shareButton_, kShareOpenY);
  slideOut(soundButton_, kSoundOpenY);
}

void Main_Screen_New::ScaleInOutEffect_main(engine::Node* node) {
  const float buttonScale = POSXY();
  const float up = engine::randomBetween(0.5f, 0.8f);
  const float back = engine::randomBetween(0.5f, 0.8f);
  // Both scales are absolute and uniform, so after the first cycle the node rests at POSXY() in
  // both directions, whatever scale it was given before.
  engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(up, kGrowth * buttonScale), engine::ScaleTo::create(back, buttonScale)));
  pulse->setTag(kPulseActionTag);
  node->runAction(pulse);
}

void Main_Screen_New::idle_animation(float) {
  const uint32_t move = engine::arc4random() % 6;
  // Also drops the delay that marks the baby as busy after a tap, so the baby can be tapped again
  // from here on.
  baby_->stopAllActions();
  baby_->clearTracks();
  baby_->setAnimation(1, kIdleMoves[move], false);
  // A delay of 0 queues the clip behind the one before it on track 1. None of the three loops, and
  // the next tick clears whatever is still playing.
  baby_->addAnimation(1, "Idle", false, 0);
  baby_->addAnimation(1, "Idle_EB", false, 0);
}

void Main_Screen_New::show_more_popup(float) {
  demoClass::QVOPromotion_ShowHomeScreenPopup(true);
  demoClass::QVOPromotion_ShowMoreButton();
}

void Main_Screen_New::Start_Vocal(float) {
  playOnce(kTitleVoice);
}

void Main_Screen_New::EnabledKeyBack(float) {
  // The listener is created only when this timer fires, so the back key has no effect on this
  // screen before then.
  engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* e) { onKeyReleased(code, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
}

void Main_Screen_New::navigate(float) {
  // Has to be stored before the loading screen reads it, which happens some seconds after the
  // scene change.
  WhichLevelToPlay = kActivitySelectLevel;
  engine::Director::getInstance()->replaceScene(LoadingScreen::createScene());
}

void Main_Screen_New::show_more(float) {
  demoClass::QVOPromotion_ShowMoreButton();
}

void Main_Screen_New::Touch_Enable() {
  setAllInputEnabled(true);
}

void Main_Screen_New::Touch_Disable() {
  setAllInputEnabled(false);
}

Vec2 Main_Screen_New::layerPoint(engine::Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

bool Main_Screen_New::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
  // The result is ignored on purpose of the flow here: the second group is tested even if the
  // first one reacted, so a point inside boxes of both groups triggers both reactions.
  touchFirstGroup();
  touchSecondGroup();
  return true;
}

void Main_Screen_New::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
}

void Main_Screen_New::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  touchPoint_ = layerPoint(touch);
  engine::logDebug(kLogTag, "POSX*%0.2f,POSY*%0.2f", static_cast<double>(touchPoint_.x / POSX()),
                   static_cast<double>(touchPoint_.y / POSY()));
}

bool Main_Screen_New::touchFirstGroup() {
  // While the baby is busy the test fails and the point falls through to the titles and the play
  // button.
  if (kBabyRect.containsPoint(touchPoint_) && baby_->getNumberOfRunningActions() == 0) {
    tapBaby();
    return true;
  }
  // The opacity test turns away taps while an earlier wobble is running, and also before the
  // picture has faded in.
  if (titleImage_ && titleImage_->getBoundingBox().containsPoint(touchPoint_) && LanguageID != kEnglish &&
      titleImage_->getOpacity() == 255) {
    wobbleTitle(titleImage_);
    return true;
  }
  // The rectangle gets the same shift as the words, or it would lie below them in the tall layout.
  const engine::Rect englishTitle{kEnglishTitleRect.origin.x,
                                  kEnglishTitleRect.origin.y + static_cast<float>(tallShift_),
                                  kEnglishTitleRect.size.width, kEnglishTitleRect.size.height};
  if (englishTitle.containsPoint(touchPoint_) && titleLayer_ && titleLayer_->getOpacity() == 255) {
    // The bob stops for the rest of the visit.
    titleLayer_->stopAllActions();
    wobbleTitle(titleLayer_);
    return true;
  }
  if (playButton_->getBoundingBox().containsPoint(touchPoint_)) {
    pressPlay();
    return true;
  }
  return false;
}

void Main_Screen_New::touchSecondGroup() {
  // Tested first because a closed panel keeps its two buttons at this very spot.
  if (settingsButton_->getBoundingBox().containsPoint(touchPoint_)) {
    toggleSettingsPanel();
  } else if (languageButton_->getBoundingBox().containsPoint(touchPoint_)) {
    openLanguagePopup();
  } else if (soundButton_->getBoundingBox().containsPoint(touchPoint_)) {
    toggleSound();
  } else if (shareButton_->getBoundingBox().containsPoint(touchPoint_) && IsPanelOpen == 1) {
    share();
  }
}

void Main_Screen_New::tapBaby() {
  // The mask yields 0 or 1, which fits only as long as the table has exactly two entries.
  const BabyTap& tap = kBabyTaps[engine::arc4random() & 1];
  const float busy = GetAnimationDuration(baby_, tap.animation) + kBabyTapMargin;
  playOnce(tap.sound);
  // A pending idle tick would clear the tracks in the middle of the tap clip. The timer is
  // therefore set up anew with the busy time as its start delay: a clip of 2.0 s holds idling back
  // for 2.25 s.
  unschedule(kIdleKey);
  schedule([this](float dt) { idle_animation(dt); }, kIdleKey, kIdleInterval, REPEAT_FOREVER, busy);
  baby_->stopAllActions();
  baby_->clearTracks();
  baby_->setAnimation(1, tap.animation, false);
  // Moves nothing; its only effect is a running action on the baby, which makes `touchFirstGroup`
  // ignore taps until it ends.
  baby_->runAction(engine::DelayTime::create(busy));
}

void Main_Screen_New::wobbleTitle(engine::Node* title) {
  // One step below full opacity can't be seen but marks the title as busy; the last step of
  // `titleWobble` takes the mark away.
  title->setOpacity(254);
  title->runAction(titleWobble());
  playOnce(kTitleVoice);
}

void Main_Screen_New::pressPlay() {
  // Comes before the play sound, which it would otherwise silence too.
  engine::AudioEngine::instance().stopAllEffects();
  playOnce(kPlaySound);
  // Without the particle file the burst is skipped, and the press still leads on to the loading
  // screen.
  if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kPlayParticle)) {
    burst->setPosition(playButton_->getPosition());
    burst->setScale(POSX(), POSY());
    addChild(burst, kParticleZOrder);
  }
  // Ends the endless spin and any leftover entry scaling first; called after the pulse, it would
  // remove that as well.
  playButton_->stopAllActions();
  ScaleInOutEffectOnce(playButton_);
  demoClass::QVOPromotion_HideMoreButton();
  // A share shortly before may have left a `show_more` timer: its lock ends after 0.6 s but the
  // timer fires at 1.5 s. Without this line the promotion button could return after being hidden
  // here.
  unschedule(kShowMoreKey);
  // As long as the delay before `navigate`, so no second press gets in while the scene change is
  // pending.
  lockTouches(this, kPlayLock);
  scheduleOnce([this](float dt) { navigate(dt); }, kNavigateDelay, kNavigateKey);
}

void Main_Screen_New::toggleSettingsPanel() {
  TapSound();
  // The slower slide, closing, ends after 0.2 + 0.8 = 1.0 s. The 1.3 s lock outlasts it, so two
  // opposite slides never run on the same button.
  lockTouches(this, kSettingsLock);
  const float buttonScale = POSXY();
  auto slide = [&](engine::Sprite* button, float y, float scale, float scaleTime) {
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::Spawn::create(engine::MoveTo::create(0.5f, at(kSideX, y, 1)),
                                                               engine::ScaleTo::create(scaleTime, scale))));
  };
  if (IsPanelOpen == 0) {
    IsPanelOpen = 1;
    slide(shareButton_, kShareOpenY, buttonScale, 0.2f);
    slide(soundButton_, kSoundOpenY, buttonScale, 0.2f);
  } else {
    IsPanelOpen = 0;
    // Shrinking takes 0.8 s but the way back only 0.5 s, so the button is still visible when it
    // arrives and vanishes behind the settings button.
    slide(shareButton_, kSettingsY, 0, 0.8f);
    slide(soundButton_, kSettingsY, 0, 0.8f);
  }
}

void Main_Screen_New::openLanguagePopup() {
  TapSound();
  lockTouches(this, kLanguageLock);
  ScaleInOutEffectOnce(languageButton_);
  demoClass::QVOPromotion_HideMoreButton();
  isMultiLanguagePopupOpen = true;
  isMainScreen = true;
  if (LanguageSelection* popup = LanguageSelection::create()) {
    // The tag is how `onKeyReleased` finds the popup; without it the back key couldn't close it.
    addChild(popup, kLanguagePopupZOrder, kLanguagePopupTag);
  }
}

void Main_Screen_New::toggleSound() {
  TapSound();
  ScaleInOutEffectOnce(soundButton_);
  lockTouches(this, kSoundLock);
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (music == 0) {
    music = 1;
    // The new start happens at the low volume of 0.1, and the normal 0.3 follows once the music
    // has been started.
    audio.setBackgroundMusicVolume(kMusicVolumeOnSwitch);
    soundButton_->setTexture(kSoundOnImage);
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
    demoClass::StartSound();
  } else if (music == 1) {
    // Silenced, not stopped: switching back on restarts it from the top.
    music = 0;
    audio.setBackgroundMusicVolume(0);
    soundButton_->setTexture(kSoundOffImage);
    demoClass::StopSound();
  }
}

void Main_Screen_New::share() {
  TapSound();
  lockTouches(this, kShareLock);
  demoClass::QVOPromotion_HideMoreButton();
  // Brings back the promotion button hidden just above; `pressPlay` cancels this timer by its key.
  scheduleOnce([this](float dt) { show_more(dt); }, kShowMoreDelay, kShowMoreKey);
  ScaleInOutEffectOnce(shareButton_);
  if (saveScreenshot()) {
    demoClass::Open_Share_Sheet();
  } else {
    engine::logAssert(kLogTag, "the screenshot \"%s\" was not saved; nothing is shared", kShareFile);
  }
}

bool Main_Screen_New::saveScreenshot() {
  engine::Node* scene = getParent();
  // Both early returns come before anything is hidden or rescaled, so they have nothing to
  // restore.
  if (!scene) return false;
  engine::RenderTexture* picture = engine::RenderTexture::create(kShareWidth, kShareHeight);
  if (!picture) return false;
  picture->setPosition(Vec2{384, 512});

  engine::Node* buttons[] = {languageButton_, soundButton_, shareButton_, settingsButton_, playButton_};
  for (engine::Node* button : buttons) button->setVisible(false);
  engine::logDebug(kLogTag, "getsscalex===%f", static_cast<double>(scene->getScaleX()));
  // The picture is full height whatever vertical scale the host asked for.
  const float sceneScaleY = scene->getScaleY();
  scene->setScaleY(1.0f);

  // Nothing is written if rendering fails. The result is kept in a variable rather than returned
  // at once, because the buttons and the scene's scale must be put back in either case.
  const bool saved = picture->renderNode(scene) && picture->saveToFile(kShareFile);

  for (engine::Node* button : buttons) button->setVisible(true);
  scene->setScaleY(sceneScaleY);
  return saved;
}

void Main_Screen_New::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
  if (keyCode != engine::KeyCode::KEY_BACK) return;
  // An open popup uses up the key press: it is removed, and the promotion button that
  // `openLanguagePopup` hid is shown again.
  if (engine::Node* popup = getChildByTag(kLanguagePopupTag)) {
    engine::logDebug(kLogTag, "in IN Multi");
    removeChild(popup, true);
    demoClass::QVOPromotion_ShowMoreButton();
    demoClass::QVOPromotion_ShowHomeScreenPopup(true);
    return;
  }
  demoClass::getInstance();
}
