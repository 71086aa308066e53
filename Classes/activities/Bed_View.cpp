/*
 * Plays a bedtime scene as a script in which `stepNumber` climbs from 1 to 8. A touch is looked up
 * in `kTouchRules`, which pairs a place on the screen with what the current step lets it do: pull
 * the blanket, give the pacifier, pull the lamp cord, start the lullaby, wake the baby, switch the
 * lullaby off, tap the baby a last time. Step 6 is the exception, reached by a timer when the
 * lullaby ends. Delayed work sits in keyed schedules, which later steps cancel by key, and in node
 * actions. Some nodes are used as timers: a delay running on `sideTable` blocks baby taps, one on
 * `musicButton` blocks that button, and `cradleBack` carries the repeating cry.
 */
#include "activities/Bed_View.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/GameGlobals.h"
#include "app/MultiLanguage.h"
#include "baby/BabyAnimation.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "common/CCSetAnimation.h"
#include "common/CCSoundAction.h"
#include "common/CommonHelpers.h"
#include "common/HintAnimation.h"
#include "common/InputLock.h"
#include "common/ParticleSetup.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/ProgressFromTo.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "Bed_View";

// Design units that `lift` multiplies on tall screens; `init` stores 0 for the others, so the same
// tables serve both.
constexpr int kTallScreenOffset = 130;
constexpr float kTallLayerSqueeze = 0.8f;
constexpr float kTallBackgroundStretch = 1.3f;
constexpr float kTallHomeScale = 1.2f;

constexpr float kVoiceDelay = 1.0f;
constexpr float kToyPopDelay = 1.0f;
constexpr float kPopStep = 0.15f;
// A pop-in squashes the target scale by this much on alternate axes.
constexpr float kPopSquash = 0.05f;
constexpr int kHintZ = 101;
constexpr int kParticleLayerZ = 1001;
constexpr int kBabyZ = 3;
constexpr int kToyZ = 0;
// Out of 255. The music button wears this while it has nothing to do and goes to 255 when a step
// makes it usable.
constexpr uint8_t kDimmed = 150;

// Locks, in seconds.
constexpr float kToySwapLock = 0.8f;
constexpr float kBlanketLock = 3.0f;
constexpr float kPacifierLock = 0.5f;
constexpr float kLullabyLock = 0.5f;
// Used twice in `startLullaby`, for the delay that blocks baby taps and for the hint's appearance,
// so the hand shows up just as a tap starts to count. `kFinalTapAfter` is paired in the same way.
constexpr float kBabyFirstTapAfter = 30;
constexpr float kBabyNextTapAfter = 20;
constexpr float kFinalTapAfter = 5;

// Compared with the distance between two successive move points, not with the whole drag: ten
// moves of 2 units do not pull the blanket, one of 3 does.
constexpr float kBlanketPullDistance = 3.0f;
constexpr float kBlanketFrameDelay = 0.1f;
// The zero is part of the text, so the pattern fits single digits: 2 gives
// "Bad_time_View_blanket_02.png".
constexpr const char* kBlanketFrameFormat = "Bad_time_View_blanket_0%d.png";
constexpr int kBlanketFirstPulledFrame = 2, kBlanketLastFrame = 4;
// Equal to the 9 s after which `kPacifierHint` appears, so the crying and the hint that answers it
// come together.
constexpr float kCryAgainAfter = 9.0f;
constexpr float kCrySeconds = 3.0f;
constexpr float kPacifierLift = 80;
constexpr float kPacifierReturn = 0.5f;
constexpr float kPacifierPopDelay = 0.5f;
constexpr float kIdleAfterPacifier = 0.4f;
constexpr float kPromptAfterPacifier = 0.1f;
constexpr float kPromptAfterLamp = 0.5f;
constexpr float kNightFade = 0.2f;
constexpr float kLyricsAfter = 20.5f;
constexpr float kSleepParticlesAfter = 21;
constexpr float kSleepParticlesAgainAfter = 17;
// Shared by the panel, the bars and the music button, which therefore arrive together.
constexpr float kPanelMove = 0.5f;
constexpr float kMusicButtonRise = 170;
constexpr float kAllDoneAfter = 7.0f;
constexpr float kCelebrationDelay = 0.5f;
constexpr float kLullabyVolume = 1.0f;
constexpr float kLevelMusicVolume = 0.1f;

// The rectangles the begin handler tests, in the layer's space (design units).
constexpr Rect kLampCord{368, 908, 150, 200};
constexpr Rect kBabyRect{297, 558, 250, 300};
// Tested in the move handler, against the pacifier's whole bounding box, so a slight overlap is
// enough. It covers x 411 to 436 and y 602 to 627.
constexpr Rect kMouthRect{411, 602, 25, 25};

// Design points.
constexpr Vec2 kPacifierHome{56, 983};
constexpr Vec2 kDiceHome{69, 851};
constexpr Vec2 kBlanketBurst{446, 543};
constexpr float kBlanketBurstDelay = 0.4f;
constexpr Vec2 kMouthBurst{441, 612};
constexpr Vec2 kCelebration{384, 512};
constexpr Vec2 kBabyHint{439, 602};
// The raised value is 60 plus the 170 of `kMusicButtonRise`; changing the rise means changing this
// too, or the hand points beside the button.
constexpr float kMusicHintY = 60, kRaisedMusicHintY = 230;
constexpr float kPanelX = 384, kPanelUpY = 103, kPanelDownY = -100;
constexpr float kBarX = 394, kBarUpY = 107;
constexpr Vec2 kLineInPanel{400, 80};

constexpr const char* kToyImageFormat = "Common_Toy_%d.png";
constexpr int kToyImages = 15;
constexpr float kToyScale = 0.7f;
constexpr float kSwappedDiceScale = 0.5f;

constexpr const char* kLampOffImage = "Bad_time_View_Lamp Off.png";
constexpr const char* kNightImage = "Bad_time_View_Night-Transparent-Layer.png";
constexpr const char* kLyricLineFormat = "Bad_time_white_%d.png";
constexpr const char* kLyricBarFormat = "Bad_time_green_%d.png";
constexpr const char* kNipple = "Nipple-in-Mouth";

constexpr const char* kOpeningVoices[] = {
    "BT_IT;S TIME TO GO TO SLEEP NOW.mp3",
    "BT_IT'S BED TIME TIME TO GO TO SLEEP .mp3",
    "BT_IT'S TIME TO GO TO SLEEP AND VAZ IS SO SLEEPY .mp3",
};

// The voice prompts by `promptNumber`. Number 2, the completion praise, is
// chosen by no step; any number without a row only stops the last prompt.
struct Prompt {
  int number;
  const char* file;
};
constexpr Prompt kPrompts[] = {
    {1, "BT_LET'S PLAY A NICE RHYME FOR HIM SO HE CAN SLEEP WELL .mp3"},
    {3, "BT_HE LOVES TO PLAY BEFORE GOING TO SLEEP .mp3"},
};

constexpr const char* kYawnSound = "Diaper_Yawn.mp3";
constexpr const char* kCrySound = "Diaper_Cry3_2.mp3";
constexpr const char* kHappySound = "Diaper_Idle_Happy.mp3";
constexpr const char* kSleepSound = "Diaper_Sleep2.mp3";
constexpr const char* kBlanketSound = "BV_bed sheet Pull.mp3";
constexpr const char* kLullaby = "Bed Time_Twinkle Twinkle.mp3";
constexpr const char* kLevelMusic = "LevelScreenMusic.mp3";

// --- Baby routines ------------------------------------------------------------

// One clip of a scripted routine: set on track 1, followed by a delay of its
// length; the matching sound step lasts as long (a delay when silent).
struct Clip {
  const char* animation;
  bool loop;
  // Null means silence; a delay of the clip's length then keeps the following sounds in time.
  const char* sound;
};

constexpr Clip kSleepyClips[] = {{"Sleepy", false, nullptr}, {"Yawn", false, kYawnSound}};
// The last clip loops. Its delay covers just one round, but the animation goes on after the
// sequence has ended, until the tracks are cleared or set anew.
constexpr Clip kCryClips[] = {{"Cry2_1", false, nullptr}, {"Cry2_2", true, nullptr}};
constexpr Clip kFallAsleepEnglish[] = {
    {"Yawn", false, kYawnSound},   {"Down", false, nullptr},    {"Yawn", false, kYawnSound},
    {"Up", false, nullptr},        {"Yawn", false, kYawnSound}, {"Sleep1", false, nullptr},
    {"Sleep2", true, kSleepSound},
};
// The other languages yawn once more: their lullaby has no lyric panel.
constexpr Clip kFallAsleepOther[] = {
    {"Yawn", false, kYawnSound}, {"Down", false, nullptr},      {"Yawn", false, kYawnSound},
    {"Yawn", false, kYawnSound}, {"Up", false, nullptr},        {"Yawn", false, kYawnSound},
    {"Sleep1", false, nullptr},  {"Sleep2", true, kSleepSound},
};
constexpr Clip kWokenClips[] = {
    {"Sleep3", false, nullptr}, {"Yawn", false, kYawnSound},        {"Idle_EB", false, nullptr},
    {"Up", false, nullptr},     {"Idle_Happy", false, kHappySound}, {"Yawn", false, kYawnSound},
    {"Sleep1", false, nullptr}, {"Sleep2", true, kSleepSound},
};

// Runs `clips` on the skeleton (each set on track 1, then a delay of its
// length) and, when `soundRunner` is given, beside it on that node one
// sequence of the clips' sound steps. Returns the clips' total length.
float runClips(SkeletonNode* skeleton, std::span<const Clip> clips, Node* soundRunner) {
  // Two sequences are built in parallel from the same lengths, so sound and movement stay in step.
  // For a silent clip of 2 s and a yawn of 1.5 s, `moves` is set, wait 2, set, wait 1.5; `sounds`
  // is wait 2, yawn 1.5; the result is 3.5.
  std::vector<Action*> moves;
  std::vector<Action*> sounds;
  float total = 0;
  for (const Clip& clip : clips) {
    const float length = GetAnimationDuration(skeleton, clip.animation);
    total += length;
    moves.push_back(CCSetAnimation::create(skeleton, clip.animation, clip.loop));
    moves.push_back(DelayTime::create(length));
    sounds.push_back(clip.sound ? static_cast<Action*>(CCSoundAction::create(clip.sound, length, 0))
                                : DelayTime::create(length));
  }
  skeleton->runAction(Sequence::create(moves));
  // The choice of runner decides what silences the routine. With the skeleton itself, its
  // `stopAllActions` ends movement and sounds together; with another node, that node has to be
  // stopped as well.
  if (soundRunner) soundRunner->runAction(Sequence::create(sounds));
  return total;
}

// --- Hints --------------------------------------------------------------------

enum class Hand { OneWay, Blink };

// What the hint layer does at one moment: stop its actions, hide when
// `hide`, show again after `showAfter` seconds (at once for 0), and start
// the hand. Points are design points; `lift` adds that many times T to y.
struct HintSpec {
  bool hide;
  float showAfter;
  Hand hand;
  // Used by the one-way hand, as are `to` and `moveTime`; a blinking hand reads just `from` and
  // `lift`.
  float delay;
  Vec2 from;
  Vec2 to;
  int lift;
  float moveTime;
};

constexpr HintSpec kEntryHint{false, 0, Hand::OneWay, 7.5f, {441, 305}, {441, 450}, 0, 0.5f};
constexpr HintSpec kPacifierHint{false, 9.0f, Hand::OneWay, 3.0f, {69, 964}, {440, 572}, 0, 1.0f};
constexpr HintSpec kCordHint{false, 0.5f, Hand::OneWay, 0.5f, {590, 935}, {530, 935}, 1, 0.5f};
constexpr float kCordHandAngle = -50;
constexpr HintSpec kMusicHint{true, 0.2f, Hand::Blink, 0, {100, kMusicHintY}, {}, -1, 0};
constexpr HintSpec kSleepingBabyHint{true, kBabyFirstTapAfter, Hand::Blink, 0, kBabyHint, {}, 0, 0};
constexpr HintSpec kRaisedMusicEndHint{false, 0, Hand::Blink, 0, {100, kRaisedMusicHintY}, {}, -1, 0};
constexpr HintSpec kMusicEndHint{false, 0, Hand::Blink, 0, {100, kMusicHintY}, {}, -1, 0};
constexpr HintSpec kFinalTapHint{true, kFinalTapAfter, Hand::Blink, 0, kBabyHint, {}, 0, 0};

void showHint(HintAnimation* hint, const HintSpec& spec, int tallScreenOffset) {
  // Also drops a delayed `Show` left by the previous hint, which would otherwise reveal the layer
  // too early.
  hint->stopAllActions();
  // `kPacifierHint` and `kCordHint` have a `showAfter` but do not hide. They count on the move
  // handler, which hides the layer before it calls the step that shows them.
  if (spec.hide) hint->setVisible(false);
  if (spec.showAfter > 0) {
    hint->runAction(Sequence::create({DelayTime::create(spec.showAfter), Show::create()}));
  } else {
    hint->setVisible(true);
  }
  // On a tall screen the cord hint (lift 1) goes from y 935 to 1065 and the music hint (lift -1)
  // from 60 to -70.
  const float lift = static_cast<float>(spec.lift * tallScreenOffset);
  const Vec2 from = designPoint(spec.from.x, spec.from.y + lift);
  if (spec.hand == Hand::Blink) {
    hint->BlinkHint(from);
    return;
  }
  const Vec2 to = designPoint(spec.to.x, spec.to.y + lift);
  hint->OneWayHintAnimation(spec.delay, from.x, from.y, to.x, to.y, -1, spec.moveTime);
}

// --- Lyrics -------------------------------------------------------------------

enum class Beat { Wait, Show, Hide, Fill, Reset };
struct LyricStep {
  Beat beat;
  float seconds;
};
constexpr LyricStep wait(float seconds) {
  return {Beat::Wait, seconds};
}
constexpr LyricStep kShow{Beat::Show, 0};
constexpr LyricStep kHide{Beat::Hide, 0};
// Shorter than a line's five seconds by the 0.5 s wait that follows each fill in the tracks,
// during which the bar stays full.
constexpr LyricStep kFill{Beat::Fill, 4.5f};
constexpr LyricStep kReset{Beat::Reset, 0};

struct LyricTrack {
  // Chooses between `lyricBars` and `lyricLines`; `index` counts from 1 in both.
  bool bar;
  int index;
  std::vector<LyricStep> steps;
};

// Lines 1, 2, 3, 4, 1, 2, five seconds each; each bar fills while its line
// is sung and holds full for 0.5 s. Line 2 and its full bar stay at the end.
const std::vector<LyricTrack>& lyricTracks() {
  static const std::vector<LyricTrack> tracks = {
      {false, 1, {wait(4.5f), wait(0.5f), kHide, wait(15), kShow, wait(4.5f), wait(0.5f), kHide}},
      {false, 2, {wait(5), kShow, wait(4.5f), wait(0.5f), kHide, wait(15), kShow, wait(4.5f), wait(0.5f)}},
      {false, 3, {wait(10), kShow, wait(4.5f), wait(0.5f), kHide}},
      {false, 4, {wait(15), kShow, wait(4.5f), wait(0.5f), kHide}},
      {true, 1, {kFill, wait(0.5f), kHide, kReset, wait(15), kShow, kFill, wait(0.5f), kHide}},
      {true, 2, {wait(5), kShow, kFill, wait(0.5f), kHide, kReset, wait(15), kShow, kFill, wait(0.5f)}},
      {true, 3, {wait(10), kShow, kFill, wait(0.5f), kHide}},
      {true, 4, {wait(15), kShow, kFill, wait(0.5f), kHide}},
  };
  return tracks;
}

Action* lyricAction(const LyricStep& step) {
  switch (step.beat) {
    case Beat::Show:
      return Show::create();
    case Beat::Hide:
      return Hide::create();
    case Beat::Fill:
      return ProgressFromTo::create(step.seconds, 0, 100);
    case Beat::Reset:
      // Zero seconds, so emptying the bar takes no time from the track and the waits after it keep
      // their place.
      return ProgressFromTo::create(0, 100, 0);
    case Beat::Wait:
      // Leaves the switch for the delay below, which also serves as the function's return for a
      // value outside the enum.
      break;
  }
  return DelayTime::create(step.seconds);
}

// --- Helpers ------------------------------------------------------------------

std::string numbered(const char* format, int n) {
  // `format` must hold a single `%d`. A name longer than 63 characters would be cut, not overrun
  // the buffer.
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// A particle system of `file`, or, when the list cannot be read (logged by
// the loader), one that emits nothing, so the steps still have a node.
ParticleSystem* particlesOrEmpty(const char* file) {
  if (ParticleSystem* system = ParticleSystem::create(file)) return system;
  return ParticleSystem::createWithConfig(ParticleEmitterConfig{});
}

// The pop-in: from scale 0, 0.15 s scale-tos through the target squashed on
// alternate axes to the target (design scales), after `delay`.
void popIn(Node* node, float delay, float scaleX, float scaleY) {
  const float px = POSX(), py = POSY();
  // For a target of 0.7 by 0.7, with POSX and POSY at 1, the scale goes (0.65, 0.7), (0.7, 0.65),
  // (0.65, 0.7), (0.7, 0.65), (0.7, 0.7). Five steps of 0.15 s make 0.75 s, which fits inside the
  // 0.8 s toy lock.
  const float thinX = scaleX - kPopSquash, thinY = scaleY - kPopSquash;
  // The node stays at scale 0 through the delay, so nothing is seen until the first step begins.
  node->setScale(0);
  node->stopAllActions();
  node->runAction(Sequence::create(
      {DelayTime::create(delay), ScaleTo::create(kPopStep, px * thinX, py * scaleY),
       ScaleTo::create(kPopStep, px * scaleX, py * thinY), ScaleTo::create(kPopStep, px * thinX, py * scaleY),
       ScaleTo::create(kPopStep, px * scaleX, py * thinY),
       ScaleTo::create(kPopStep, px * scaleX, py * scaleY)}));
}

// --- Elements -------------------------------------------------------------------

enum class Start { Shown, PopIn, ScaleZero, Clear, Dimmed };

// One element of the room: the member that keeps it (or corner toy `toy`;
// neither: the home button), design point (y lifted by `lift` times T),
// design scale (a pop-in's target), z and how it starts.
struct ElementSpec {
  // A pointer to member lets a constant table say where a sprite is to be stored. When it is set,
  // `toy` is not looked at.
  Sprite* Bed_View::*member;
  int toy;
  const char* image;
  Vec2 at;
  int lift;
  Vec2 scale;
  int z;
  Start start;
};

using B = Bed_View;

// Before the baby, in this order (equal z draws in the order added).
constexpr ElementSpec kStillElements[] = {
    {&B::background, 0, "Bad_time_View_BG-Ipad.png", {384, 512}, 0, {1, 1}, 0, Start::Shown},
    {nullptr, 0, "Main_Screen_menu.png", {200, 960}, 1, {1, 1}, 25, Start::Shown},
    {&B::sideTable, 0, "Diper_View_BG_Left-Side-Table.png", {60, 714}, 0, {1, 1}, 0, Start::Shown},
    {&B::drawer, 0, "Diper_View_BG_Right-Side-Drawer.png", {830, 671}, 0, {1, 1}, 0, Start::Shown},
    {nullptr, 1, "Common_Toy_1.png", {719, 837}, 0, {kToyScale, kToyScale}, kToyZ, Start::PopIn},
    {nullptr, 2, "Common_Toy_2.png", {57, 432}, 0, {kToyScale, kToyScale}, kToyZ, Start::PopIn},
    {nullptr, 3, "Common_Toy_3.png", {69, 662}, 0, {kToyScale, kToyScale}, kToyZ, Start::PopIn},
    {&B::diceToy, 0, "Bad_time_View_toys_ABC-Dice.png", kDiceHome, 0, {1, 1}, kToyZ, Start::PopIn},
    {&B::pacifier, 0, "Bad_time_View_Nipple.png", kPacifierHome, 0, {1, 1}, 10, Start::ScaleZero},
    {&B::cradleBack, 0, "Bad_time_View_Cradle-Back.png", {387, 484}, 0, {0.9f, 0.9f}, 2, Start::Shown},
    {&B::cradleFront, 0, "Bad_time_View_Cradle-Front.png", {387, 484}, 0, {0.9f, 0.9f}, 4, Start::Shown},
};

// After the baby, before the lyric lines, bars and particles.
constexpr ElementSpec kLateElements[] = {
    {&B::blanket, 0, "Bad_time_View_blanket_01.png", {437, 362}, 0, {1.05f, 1.1f}, 3, Start::Shown},
    {&B::nightLayer, 0, kNightImage, {384, 512}, 0, {1, 1.35f}, 20, Start::Clear},
    {&B::lamp, 0, "Bad_time_View_Lamp On.png", {469, 760}, 1, {1, 1}, 8, Start::Shown},
    {&B::musicButton, 0, "Bad_time_View_Music-Button.png", {72, 88}, -1, {1, 1}, 21, Start::Dimmed},
    {&B::lyricPanel, 0, "Bad_time_View_Text-Panel.png", {kPanelX, kPanelDownY}, -1, {1, 1}, 21, Start::Shown},
};

// One above the night layer's 20, so the lyrics stay bright when the room goes dark; the panel and
// the music button have the same z.
constexpr int kLyricZ = 21;
// Equal to the night layer's z. The particles are added after it, so they are drawn over the dark.
constexpr int kParticleZ = 20;

// Adds the elements of `specs` to `layer` in order and keeps each in its
// member (the toys also their homes); returns the home button, if listed.
Sprite* addElements(Bed_View* layer, std::span<const ElementSpec> specs) {
  Sprite* home = nullptr;
  for (const ElementSpec& spec : specs) {
    Sprite* sprite = spriteOrEmpty(spec.image);
    const Vec2 at{spec.at.x, spec.at.y + static_cast<float>(spec.lift * layer->tallScreenOffset)};
    sprite->setPosition(designPoint(at));
    sprite->setScale(POSX() * spec.scale.x, POSY() * spec.scale.y);
    layer->addChild(sprite, spec.z);
    switch (spec.start) {
      case Start::PopIn:
        // `popIn` applies POSX and POSY itself, so it gets the plain design scales; passing scaled
        // ones would multiply twice. It also overrides the scale set above.
        popIn(sprite, kToyPopDelay, spec.scale.x, spec.scale.y);
        break;
      case Start::ScaleZero:
        sprite->setScale(0);
        break;
      case Start::Clear:
        sprite->setOpacity(0);
        break;
      case Start::Dimmed:
        sprite->setOpacity(kDimmed);
        break;
      case Start::Shown:
        break;
    }
    if (spec.member) {
      layer->*spec.member = sprite;
    } else if (spec.toy > 0) {
      layer->cornerToys[static_cast<size_t>(spec.toy)] = sprite;
      // Kept in design units with the lift already in it, because `replaceToy` passes the home
      // through `designPoint` again.
      layer->toyHomes[static_cast<size_t>(spec.toy)] = at;
    } else {
      // Absolute on tall screens, replacing the design factors.
      if (isIphone5) sprite->setScale(kTallHomeScale);
      home = sprite;
    }
  }
  return home;
}

struct ParticleSpec {
  const char* file;
  Vec2 at;
  float scale;
};
constexpr ParticleSpec kNoteParticles[] = {
    {"Ryms_1.plist", {284, 600}, 1},
    {"Ryms_2.plist", {330, 400}, 0.7f},
    {"Ryms_3.plist", {384, 500}, 0.7f},
    {"Ryms_4.plist", {450, 550}, 0.7f},
};
constexpr ParticleSpec kSleepParticles{"zzzz.plist", {517, 759}, 1};

ParticleSystem* addParticles(Node* layer, const ParticleSpec& spec) {
  ParticleSystem* system = particlesOrEmpty(spec.file);
  system->setPosition(designPoint(spec.at));
  system->setScale(POSX() * spec.scale, POSY() * spec.scale);
  // Hiding does not stop the emission; `init` stops the note systems separately and lets the sleep
  // system run on.
  system->setVisible(false);
  layer->addChild(system, kParticleZ);
  return system;
}

}  // namespace

// The begin handler's step objects after the toys: the first rule whose
// whole condition holds acts, the later ones are not tested.
const std::array<Bed_View::TouchRule, 5> Bed_View::kTouchRules{{
    {Target::Blanket, Guard::Step, {{{1, &Bed_View::selectBlanket}, {0, nullptr}}}},
    {Target::Pacifier, Guard::Step, {{{2, &Bed_View::selectPacifier}, {0, nullptr}}}},
    {Target::LampCord, Guard::Step, {{{3, &Bed_View::switchLampOff}, {0, nullptr}}}},
    {Target::MusicButton,
     Guard::MusicButtonFree,
     {{{4, &Bed_View::startLullaby}, {6, &Bed_View::switchLullabyOff}}}},
    {Target::Baby, Guard::BabyFree, {{{5, &Bed_View::wakeTap}, {7, &Bed_View::finalTap}}}},
}};

// `bed_parti` outlives the layer. The parent test clears it just when it still points at this
// layer's own bursts, so a newer bed scene that has stored its bursts there keeps them.
Bed_View::~Bed_View() {
  // Nothing outside this scene reads the pointer; a later scene must not
  // find it dangling.
  if (bed_parti && bed_parti->getParent() == this) bed_parti = nullptr;
}

// The order carries dependencies: the baby must exist before its opening routine, `kLateElements`
// before `buildLyrics`, which hangs the lines on the panel, and the hint layer before its first
// hint. The opening routine's length is then used twice, for the first cry and for the touch lock.
bool Bed_View::init() {
  // The engine's layer has no initialisation of its own that could fail.
  tallScreenOffset = isIphone5 ? kTallScreenOffset : 0;
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenBedView);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::QVOPromotion_HideMoreButton();
  stepNumber = 1;

  ParticleSetup* bursts = ParticleSetup::create();
  bed_parti = bursts;
  addChild(bursts, kParticleLayerZ);

  setHomeButton(addElements(this, kStillElements));

  isBedView = true;
  baby = BabyAnimation::create();
  baby->setPosition(0, 0);
  addChild(baby, kBabyZ);

  // Sleepy, then a yawn; he starts crying when they end, and the child can
  // act from then on.
  const float opening = playSleepyAndYawn();
  // Scheduled under a key because `pullBlanket` and `putPacifierInMouth` must be able to cancel or
  // replace it.
  scheduleOnce([this](float) { cry_animation(); }, opening, kCryAnimationKey);

  // The blanket shares z 3 with the baby and covers him because it is added later. Moving this
  // call above the baby's `addChild` would put him on top.
  addElements(this, kLateElements);
  buildLyrics();
  // Slot 0 of the array is left unused so that indices count from 1, hence the `i - 1` into the
  // table. The toys, lyric lines and bars do the same.
  for (size_t i = 1; i < noteParticles.size(); ++i) {
    noteParticles[i] = addParticles(this, kNoteParticles[i - 1]);
    noteParticles[i]->stopSystem();
  }
  // Hidden, but emitting from the start.
  sleepParticles = addParticles(this, kSleepParticles);

  hintLayer = HintAnimation::create();
  addChild(hintLayer, kHintZ);
  showHint(hintLayer, kEntryHint, tallScreenOffset);

  lockTouches(this, opening);
  scheduleOnce([this](float) { Start_Vocal(); }, kVoiceDelay, kStartVocalKey);
  scheduleEnabledKeyBack();
  bindTouches();
  // Bedtime never asks the host to listen again.
  demoClass::StopAnimation();
  squeezeForTallScreen(background, POSY() * kTallLayerSqueeze, POSY() * kTallBackgroundStretch);
  return true;
}

void Bed_View::buildLyrics() {
  for (size_t j = 1; j < lyricLines.size(); ++j) {
    Sprite* line = spriteOrEmpty(numbered(kLyricLineFormat, static_cast<int>(j)));
    // Given in the panel's own space, without `designPoint`: the line is the panel's child and
    // takes its position and scale from it.
    line->setPosition(kLineInPanel);
    line->setVisible(j == 1);
    lyricPanel->addChild(line, 0);
    lyricLines[j] = line;
  }
  for (size_t k = 1; k < lyricBars.size(); ++k) {
    ProgressTimer* bar = ProgressTimer::create(spriteOrEmpty(numbered(kLyricBarFormat, static_cast<int>(k))));
    bar->setType(ProgressTimer::Type::Bar);
    // With this type, the midpoint at x 0 and a change rate of (1, 0) make the bar grow from its
    // left edge to the right at full height.
    bar->setMidpoint(Vec2{0, 1});
    bar->setBarChangeRate(Vec2{1, 0});
    bar->setPercentage(0);
    // The bars wait at their raised height while the panel waits below the screen. Nothing shows
    // there, since a bar at 0 percent draws nothing.
    bar->setPosition(designPoint(kBarX, kBarUpY - static_cast<float>(tallScreenOffset)));
    bar->setVisible(k == 1);
    addChild(bar, kLyricZ);
    lyricBars[k] = bar;
  }
}

// Returns the length of both clips so that a caller can schedule what follows. The sounds run on
// `baby`, not on the skeleton, so both nodes are stopped first.
float Bed_View::playSleepyAndYawn() {
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  baby->stopAllActions();
  return runClips(skeleton, kSleepyClips, baby);
}

void Bed_View::Touch_Enable() {
  setAllInputEnabled(true);
}

void Bed_View::Touch_Disable() {
  setAllInputEnabled(false);
}

void Bed_View::Start_Vocal() {
  // Not kept in `promptEffectId`: only a stop-all cuts it.
  playOnce(kOpeningVoices[engine::arc4random() % std::size(kOpeningVoices)]);
}

// --- Touches ----------------------------------------------------------------------

bool Bed_View::onTouchesBegan(Touch* touch, Event*) {
  // A touch whose end was lost (input went off during it) must not leave a
  // drag behind for the next one.
  dragItem = 0;
  touchPoint = layerPoint(touch);
  previousMovePoint = currentMovePoint = touchPoint;

  // The first toy hit takes the whole touch; with toys over another target, the rules below are
  // not reached.
  for (size_t i = 1; i < cornerToys.size(); ++i) {
    if (cornerToys[i]->getBoundingBox().containsPoint(touchPoint)) {
      swapToy(static_cast<int>(i));
      return true;
    }
  }
  // The dice toy does not end the handling: the same touch goes on below.
  if (diceToy->getBoundingBox().containsPoint(touchPoint)) swapDice();

  // Traced for a free music button at step 6: the rule's second entry matches, the guard allows it
  // and `switchLullabyOff` runs. At step 5 the same touch finds no entry, so nothing happens, but
  // the rule still ends the search.
  for (const TouchRule& rule : kTouchRules) {
    if (!targetHolds(rule.target, touchPoint)) continue;
    const StepAction* chosen = nullptr;
    for (const StepAction& step : rule.steps) {
      // The test for a null action skips the filler entry in the rules that have one step.
      if (step.action && step.step == stepNumber) chosen = &step;
    }
    // A `Step` rule whose step is not due lets the touch through to later rules. The other guards
    // claim the touch once they allow it, even with no action to run.
    if (rule.guard == Guard::Step) {
      if (!chosen) continue;
    } else if (!guardAllows(rule.guard)) {
      continue;
    }
    if (chosen) (this->*chosen->action)();
    // Needed because an action may have moved `stepNumber` on; testing further rules with the new
    // step could run two steps on one touch.
    break;
  }
  return true;
}

void Bed_View::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // Converted to the layer's space like `touchPoint`, or the distance would mix two coordinate
  // systems.
  previousMovePoint = convertToNodeSpace(touch->getPreviousLocation());
  currentMovePoint = touchPoint;
  const float distance = previousMovePoint.distance(currentMovePoint);
  logDebug(kLogTag, "distance===%f", static_cast<double>(distance));
  // Hidden until the touch ends or a drag succeeds.
  getHomeButton()->setVisible(false);

  if (dragItem == 1) {
    hintLayer->setVisible(false);
    // `pullBlanket` sets `dragItem` back to 0, so further moves of the same touch do not pull
    // again.
    if (distance >= kBlanketPullDistance) pullBlanket();
  }
  if (dragItem == 2) {
    // On tall screens the pacifier is carried 80 design units above the touch point; elsewhere it
    // is centred on it.
    const float lift = isIphone5 ? POSY() * kPacifierLift : 0;
    pacifier->setPosition(touchPoint.x, touchPoint.y + lift);
    hintLayer->setVisible(false);
    const Rect mouth{POSX() * kMouthRect.origin.x, POSY() * kMouthRect.origin.y,
                     POSX() * kMouthRect.size.width, POSY() * kMouthRect.size.height};
    if (pacifier->getBoundingBox().intersectsRect(mouth)) putPacifierInMouth();
  }
}

void Bed_View::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // Whole design units, unlike the other activities' two decimals.
  logDebug(kLogTag, "POSX*%ld,POSY*%ld", std::lround(touchPoint.x / POSX()),
           std::lround(touchPoint.y / POSY()));
  getHomeButton()->setVisible(true);

  // Returning here skips the drag cleanup below; a drag left over is cleared by the next touch's
  // begin.
  if (isHomeButtonFree(touchPoint)) {
    leaveForActivitySelect(true);
    return;
  }
  if (dragItem == 1) dragItem = 0;
  if (dragItem == 2) {
    // Let go before the mouth: back to the table.
    pacifier->stopAllActions();
    // The lock lasts the same 0.5 s as the flight, so the pacifier cannot be caught on the way.
    // The step stays 2 and the child can try again.
    pacifier->runAction(MoveTo::create(kPacifierReturn, designPoint(kPacifierHome)));
    lockTouches(this, kPacifierLock);
    dragItem = 0;
  }
}

bool Bed_View::targetHolds(Target target, const Vec2& point) const {
  auto inRect = [&point](const Rect& r, float extraHeight) {
    // `extraHeight` is added to the scaled height, so it raises the top edge and leaves the bottom
    // where it is. For the cord, with factors of 1, y runs from 908 to 1108 plus `I5_Width`.
    const Rect scaled{POSX() * r.origin.x, POSY() * r.origin.y, POSX() * r.size.width,
                      POSY() * r.size.height + extraHeight};
    return scaled.containsPoint(point);
  };
  switch (target) {
    case Target::Blanket:
      return blanket->getBoundingBox().containsPoint(point);
    case Target::Pacifier:
      return pacifier->getBoundingBox().containsPoint(point);
    case Target::LampCord:
      // The tall-screen width is added unscaled.
      return inRect(kLampCord, static_cast<float>(I5_Width));
    case Target::MusicButton:
      return musicButton->getBoundingBox().containsPoint(point);
    case Target::Baby:
      return inRect(kBabyRect, 0);
  }
  return false;
}

bool Bed_View::guardAllows(Guard guard) const {
  switch (guard) {
    case Guard::MusicButtonFree:
      // During the lullaby a plain delay runs on the button, and after it or a slide has ended the
      // count is back at 0.
      return musicButton->getNumberOfRunningActions() == 0;
    case Guard::BabyFree:
      // `sideTable` stands still; its running action is just a timer. Phase 2, set by the last
      // tap, closes the baby to this layer for good.
      return sideTable->getNumberOfRunningActions() == 0 && lullabyPhase != 2;
    case Guard::Step:
      break;
  }
  return true;
}

bool Bed_View::isEnglish() const {
  return LanguageID == kEnglishLanguageID;
}

void Bed_View::swapToy(int i) {
  // A reference to the array slot, so the new sprite takes the place of the removed one and the
  // hit test does not touch a dead pointer.
  Sprite*& toy = cornerToys[static_cast<size_t>(i)];
  toy = replaceToy(toy, toyHomes[static_cast<size_t>(i)], 1);
  popIn(toy, 0, kToyScale, kToyScale);
}

void Bed_View::swapDice() {
  diceToy = replaceToy(diceToy, kDiceHome, kSwappedDiceScale);
  popIn(diceToy, 0, kSwappedDiceScale, kSwappedDiceScale);
}

// The picture number is a random value modulo 15, plus 1, so it runs from 1 to 15. `old` is
// removed here and must not be used afterwards; callers store the returned sprite over it. The
// scale passed in holds just until the caller's `popIn`.
Sprite* Bed_View::replaceToy(Sprite* old, const Vec2& home, float scale) {
  TapSound();
  lockTouches(this, kToySwapLock);
  // The new toy may show the same picture as before.
  const int n = static_cast<int>(engine::arc4random() % kToyImages) + 1;
  old->removeFromParentAndCleanup(true);
  Sprite* toy = spriteOrEmpty(numbered(kToyImageFormat, n));
  toy->setPosition(designPoint(home));
  toy->setScale(POSX() * scale, POSY() * scale);
  addChild(toy, kToyZ);
  return toy;
}

void Bed_View::selectBlanket() {
  TapSound();
  // Marks the drag and no more; the step advances in the move handler, so a tap without a pull
  // leaves step 1 as it was.
  dragItem = 1;
}

void Bed_View::selectPacifier() {
  TapSound();
  dragItem = 2;
}

// --- Steps ------------------------------------------------------------------------

void Bed_View::pullBlanket() {
  lockTouches(this, kBlanketLock);
  FrameAnimation* frames = FrameAnimation::create(kBlanketFrameDelay);
  for (int n = kBlanketFirstPulledFrame; n <= kBlanketLastFrame; ++n)
    frames->addSpriteFrameWithFile(numbered(kBlanketFrameFormat, n));
  // The moves hid the button, and the lock may keep the touch's end, which would show it again,
  // from arriving.
  getHomeButton()->setVisible(true);
  blanket->runAction(Animate::create(frames));
  dragItem = 0;
  if (bed_parti) bed_parti->ResetParticle(false, designPoint(kBlanketBurst), kBlanketBurstDelay);

  // The repeating cry lives on this node, so this ends it. The effects are stopped next, before
  // the new sounds are started, or they would be cut too.
  cradleBack->stopAllActions();
  AudioEngine::instance().stopAllEffects();
  playOnce(kBlanketSound);

  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  skeleton->setAnimation(1, "Idle_Happy_EB", false);
  playOnce(kHappySound);
  // First link of a chain: the happy clip, then sleepy and yawn, then the idle routine that
  // `sleepy_animation` schedules.
  scheduleOnce([this](float) { sleepy_animation(); }, GetAnimationDuration(skeleton, "Idle_Happy_EB"),
               kSleepyAnimationKey);
  // He cries again until he has his pacifier.
  unschedule(kCryAnimationKey);
  scheduleOnce([this](float) { cry_animation(); }, kCryAgainAfter, kCryAnimationKey);

  showHint(hintLayer, kPacifierHint, tallScreenOffset);
  // The pacifier has had scale 0 since `init`; this is its first appearance. It is full size after
  // 0.5 + 0.75 = 1.25 s, well within the 3 s lock.
  popIn(pacifier, kPacifierPopDelay, 1, 1);
  stepNumber = 2;
}

void Bed_View::putPacifierInMouth() {
  getHomeButton()->setVisible(true);
  // Covers a pacifier given before the second cry is due; stopping `cradleBack` below covers one
  // given after it has begun.
  unschedule(kCryAnimationKey);
  cradleBack->stopAllActions();
  scheduleOnce([this](float) { idel_aniamtion(); }, kIdleAfterPacifier, kIdelAniamtionKey);
  AudioEngine::instance().stopAllEffects();
  if (bed_parti) bed_parti->ResetParticle(false, designPoint(kMouthBurst), 0);
  // From here the skeleton's own slot shows the pacifier. The loose sprite is parked instead of
  // removed, since `targetHolds` still asks for its bounding box.
  ShowSlot(baby->skeleton, kNipple);
  pacifier->setPosition(kParkingPoint);
  lockTouches(this, kPacifierLock);
  // `vocal_method` reads the number when it fires, not when it is scheduled. An earlier prompt
  // still waiting would speak this one at the wrong time, so it is unscheduled.
  promptNumber = 3;
  unschedule(kVocalMethodKey);
  scheduleOnce([this](float) { vocal_method(); }, kPromptAfterPacifier, kVocalMethodKey);
  showHint(hintLayer, kCordHint, tallScreenOffset);
  hintLayer->handSprite->setRotation(kCordHandAngle);
  dragItem = 0;
  stepNumber = 3;
}

void Bed_View::switchLampOff() {
  TapSound();
  baby->cancelIdleAnimation();
  sleepy_animation();
  showHint(hintLayer, kMusicHint, tallScreenOffset);
  HideSlot(baby->skeleton, kNipple);
  promptNumber = 1;
  unschedule(kVocalMethodKey);
  scheduleOnce([this](float) { vocal_method(); }, kPromptAfterLamp, kVocalMethodKey);
  lamp->setTexture(kLampOffImage);
  nightLayer->stopAllActions();
  nightLayer->runAction(FadeIn::create(kNightFade));
  // Full opacity tells the child the button works now; step 4 below is what makes its rule act.
  musicButton->setOpacity(255);
  stepNumber = 4;
}

void Bed_View::startLullaby() {
  baby->cancelIdleAnimation();
  musicButton->setOpacity(kDimmed);
  TapSound();
  hintLayer->setVisible(false);
  AudioEngine& audio = AudioEngine::instance();
  audio.stopEffect(promptEffectId);
  // A prompt still waiting to start would play over the lullaby.
  unschedule(kVocalMethodKey);
  for (size_t i = 1; i < noteParticles.size(); ++i) {
    noteParticles[i]->resetSystem();
    noteParticles[i]->setVisible(true);
  }
  stepNumber = 5;
  // Just the playing depends on `music`. The timers below run either way, so the scene goes on in
  // silence.
  if (music == 1) {
    audio.playBackgroundMusic(kLullaby, false);
    audio.setBackgroundMusicVolume(kLullabyVolume);
  }
  scheduleOnce([this](float) { rymes_stop(); }, kLullabySeconds, kRymesStopKey);
  if (isEnglish()) scheduleOnce([this](float) { rymes_main(); }, kLyricsAfter, kRymesMainKey);

  // The delay moves nothing; while it runs, `guardAllows` refuses taps on the baby for the first
  // 30 s.
  sideTable->stopAllActions();
  sideTable->runAction(DelayTime::create(kBabyFirstTapAfter));
  showHint(hintLayer, kSleepingBabyHint, tallScreenOffset);

  musicButton->stopAllActions();
  // Blocks the button until the lullaby is over. The move added below runs beside it, and the
  // button is free once both have ended.
  musicButton->runAction(DelayTime::create(kLullabySeconds));
  if (isEnglish()) {
    musicButton->runAction(MoveBy::create(kPanelMove, Vec2{0, POSY() * kMusicButtonRise}));
    moveLyrics(kPanelUpY, kBarUpY);
  }
  lockTouches(this, kLullabyLock);

  sleepParticles->stopAllActions();
  // The system has been emitting since `init`, so it needs just to be shown, about when he is
  // asleep. `stopAllActions` first drops an older delayed `Show`.
  sleepParticles->runAction(Sequence::create({DelayTime::create(kSleepParticlesAfter), Show::create()}));

  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  if (isEnglish()) {
    // The skeleton is its own sound runner, so a later `stopAllActions` on it also ends the yawns
    // still to come.
    runClips(skeleton, kFallAsleepEnglish, skeleton);
  } else {
    runClips(skeleton, kFallAsleepOther, skeleton);
  }
}

void Bed_View::moveLyrics(float panelY, float barY) {
  const float tall = static_cast<float>(tallScreenOffset);
  lyricPanel->stopAllActions();
  lyricPanel->runAction(MoveTo::create(kPanelMove, designPoint(kPanelX, panelY - tall)));
  for (size_t k = 1; k < lyricBars.size(); ++k) {
    // Also ends a lyric track still running on the bar, so a bar cannot go on filling or show
    // itself while it slides away.
    lyricBars[k]->stopAllActions();
    lyricBars[k]->runAction(MoveTo::create(kPanelMove, designPoint(kBarX, barY - tall)));
  }
}

void Bed_View::wakeTap() {
  TapSound();
  // The step is 5 and `lullabyPhase` still 0, so this plays the woken routine, which ends in sleep
  // again. The step does not change, and he can be woken again after 20 s.
  sleep_aniamtion();
  hintLayer->setVisible(false);
  sideTable->stopAllActions();
  sideTable->runAction(DelayTime::create(kBabyNextTapAfter));
}

void Bed_View::switchLullabyOff() {
  stepNumber = 7;
  musicButton->setOpacity(kDimmed);
  for (size_t i = 1; i < noteParticles.size(); ++i) {
    noteParticles[i]->stopSystem();
    noteParticles[i]->setVisible(false);
  }
  showHint(hintLayer, kFinalTapHint, tallScreenOffset);
  // Must come before the `MoveBy` below, which it would otherwise cancel.
  musicButton->stopAllActions();
  sideTable->stopAllActions();
  sideTable->runAction(DelayTime::create(kFinalTapAfter));
  TapSound();
  if (isEnglish()) {
    // Undoes the rise of `startLullaby` by the same 170. Both are relative moves, so one without
    // the other would leave the button out of place.
    musicButton->runAction(MoveBy::create(kPanelMove, Vec2{0, -POSY() * kMusicButtonRise}));
    moveLyrics(kPanelDownY, kPanelDownY);
  }
  // The level music `rymes_stop` started plays on.
}

void Bed_View::finalTap() {
  TapSound();
  // Called while `lullabyPhase` is still 1, which selects the short stirring clip. After the
  // change to 2 it would play the long routine that falls asleep again.
  sleep_aniamtion();
  hintLayer->setVisible(false);
  if (lullabyPhase != 1) return;
  // In phase 1 `sleep_aniamtion` hides the particles but leaves their actions running; a `Show`
  // still pending from an earlier tap would bring them back.
  sleepParticles->stopAllActions();
  sleepParticles->setVisible(false);
  stepNumber = 8;
  scheduleOnce([this](float) { All_Done(); }, kAllDoneAfter, kAllDoneKey);
  lullabyPhase = 2;
}

// --- Voice prompts and the baby's routines -------------------------------------------

void Bed_View::vocal_method() {
  AudioEngine::instance().stopEffect(promptEffectId);
  for (const Prompt& prompt : kPrompts) {
    if (prompt.number == promptNumber) playVoiceLine(promptEffectId, prompt.file);
  }
}

void Bed_View::cry_animation() {
  baby->cancelIdleAnimation();
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  // No sound runner, because the voice comes from the repeat on `cradleBack`, at its own 3 s pace
  // whatever the clips' lengths.
  runClips(skeleton, kCryClips, nullptr);
  // A cry every 3 s until the cradle back's actions are stopped.
  cradleBack->stopAllActions();
  cradleBack->runAction(
      RepeatForever::create(Sequence::create({CCSoundAction::create(kCrySound, kCrySeconds, 0)})));
}

void Bed_View::idel_aniamtion() {
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  skeleton->setAnimation(1, "Idle_Happy_EB", false);
  playOnce(kHappySound);
  baby->cancelIdleAnimation();
  // The idle routine takes over when the clip ends. Cancelling first leaves one idle start
  // pending, not two.
  baby->scheduleIdleAnimation(GetAnimationDuration(skeleton, "Idle_Happy_EB"));
}

void Bed_View::sleepy_animation() {
  const float length = playSleepyAndYawn();
  baby->cancelIdleAnimation();
  baby->scheduleIdleAnimation(length);
}

void Bed_View::sleep_aniamtion() {
  sleepParticles->setVisible(false);
  SkeletonAnimation* skeleton = baby->skeleton;
  skeleton->stopAllActions();
  skeleton->clearTracks();
  // In phase 1 he stirs and then goes on to the idle routine. Otherwise he wakes, plays a little
  // and sleeps again, and the particles return after 17 s.
  if (lullabyPhase == 1) {
    skeleton->setAnimation(1, "Sleep3", false);
    baby->cancelIdleAnimation();
    baby->scheduleIdleAnimation(GetAnimationDuration(skeleton, "Sleep3"));
    return;
  }
  sleepParticles->stopAllActions();
  sleepParticles->runAction(Sequence::create({DelayTime::create(kSleepParticlesAgainAfter), Show::create()}));
  runClips(skeleton, kWokenClips, skeleton);
}

void Bed_View::All_Done() {
  // The baby's own taps and strokes come alive.
  baby->skeleton->setOpacity(255);
  // Set 7 s after the last tap, together with the celebration burst and not at the tap itself.
  isbed_main_done = 1;
  if (bed_parti) bed_parti->ResetParticle(true, designPoint(kCelebration), kCelebrationDelay);
}

// --- The lullaby ------------------------------------------------------------------------

void Bed_View::rymes_main() {
  for (const LyricTrack& track : lyricTracks()) {
    const size_t index = static_cast<size_t>(track.index);
    // The cast gives both branches one type, since lines and bars are different classes under
    // `Node`.
    Node* node = track.bar ? static_cast<Node*>(lyricBars[index]) : lyricLines[index];
    std::vector<Action*> steps;
    for (const LyricStep& step : track.steps) steps.push_back(lyricAction(step));
    // A line or bar starts its track from 0 s whatever it was doing; the tracks hold together
    // because they are all started in this one loop.
    node->stopAllActions();
    node->runAction(Sequence::create(steps));
  }
}

void Bed_View::rymes_stop() {
  // In English the button was raised with the panel, so the hand has to blink 170 design units
  // higher.
  showHint(hintLayer, isEnglish() ? kRaisedMusicEndHint : kMusicEndHint, tallScreenOffset);
  musicButton->setOpacity(255);
  lullabyPhase = 1;
  // From here the music button means `switchLullabyOff`. The baby has no action at step 6, so taps
  // on him do nothing until the lullaby has been switched off.
  stepNumber = 6;
  AudioEngine& audio = AudioEngine::instance();
  audio.stopBackgroundMusic();
  audio.playBackgroundMusic(kLevelMusic, true);
  // With the music off the level music still starts, at whatever volume it has.
  if (music == 1) audio.setBackgroundMusicVolume(kLevelMusicVolume);
}
