// The bath play scene's touch side: picking a tool, dragging and releasing
// it, the duck and the corner toy, the soap prompt and the shampoo's drips.

#include <array>
#include <cstdio>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCImageChange.h"
#include "common/CCSoundAction.h"
#include "common/CCZorderLocal.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using namespace engine;
using Tool = BathPlayarea::Tool;

namespace {

constexpr const char* kLogTag = "BathPlayarea";

// What picking, dragging and releasing each tool does. Rectangles are in
// design units: the work rectangle's corner is relative to the touch point.
struct ToolRule {
  Tool tool;
  // Seconds between two runs of the step check while the tool is held, so a finished step is
  // noticed up to that much later.
  float checkInterval;
  // Played looping at the pick (its id kept in `toolSoundId`); null: none.
  const char* pickSound;
  // Queued on track 0 at the pick; null: none (the soap's step starts its own).
  const char* pickAnimation;
  // Offset and size from the touch point, with y growing upwards: the soap's box is centred on the
  // touch, while the shower's {50, -200, 100, 200} lies to its right and below it.
  Rect work;
  // While dragging over `rubAreas`: a rub lasting `rubSeconds`, one at a time.
  const char* rubSound;
  float rubSeconds;
  std::array<Rect, 2> rubAreas;
};
constexpr Rect kSoapWork{-50, -50, 100, 100};
constexpr std::array<Rect, 2> kSoapRub{{{199, 500, 447, 358}, {400, 580, 229, 226}}};
constexpr Rect kTowelWork{-75, -100, 150, 200};
constexpr std::array<Rect, 2> kTowelRub{{{199, 400, 447, 358}, {400, 580, 229, 226}}};
// Rows are looked up by the numeric value of Tool, so their order must match the enum and
// kToolSprites. The same order decides which tool wins when pick areas overlap.
constexpr std::array<ToolRule, 5> kToolRules{{
    {Tool::Soap, 2.0f, nullptr, nullptr, kSoapWork, "BW_soap rub.mp3", 1.28f, kSoapRub},
    {Tool::Shampoo, 2.0f, nullptr, "Soap_Shampoo1", {0, -50, 50, 100}, nullptr, 0, {}},
    {Tool::Shower, 2.0f, "Shower.mp3", "Shower_Happy1_1", {50, -200, 100, 200}, nullptr, 0, {}},
    {Tool::Dryer, 3.0f, "BW_blower.mp3", "Soap_Shampoo1", {50, -100, 200, 150}, nullptr, 0, {}},
    {Tool::Towel, 3.0f, nullptr, "Soap_Shampoo1", kTowelWork, "BW_towel RUB.mp3", 0.7f, kTowelRub},
}};

// Each tool's piece and the thumbnail its pick tests, in the same order; the
// soap has neither member: its piece and pick area are soap 2.
struct ToolSprites {
  // Pointers to members are resolved on the layer at each call, so the table can be constant
  // although the sprites are created at run time.
  Sprite* BathPlayarea::*piece;
  Sprite* BathPlayarea::*thumb;
};
constexpr std::array<ToolSprites, 5> kToolSprites{{
    {nullptr, nullptr},
    {&BathPlayarea::shampooTool, &BathPlayarea::shampooThumb},
    {&BathPlayarea::showerTool, &BathPlayarea::showerThumb},
    {&BathPlayarea::dryerTool, &BathPlayarea::dryerThumb},
    {&BathPlayarea::towelTool, &BathPlayarea::towelThumb},
}};

const ToolRule& ruleOf(Tool tool) {
  return kToolRules[static_cast<size_t>(tool)];
}

constexpr int kPieceInHandZ = 7;
constexpr int kSoapRestZ = 5;
constexpr const char* kSoapInHandImage = "Bath_Soap_22.png";
constexpr float kSoapReturn = 0.3f;
constexpr float kSoapIdleDelay = 2.0f;
constexpr float kToolIdleDelay = 1.5f;
constexpr float kToolReturn = 0.3f;
constexpr float kToolTurn = 0.2f;
constexpr float kShampooTilt = 30;
constexpr float kDropInterval = 0.5f;

constexpr const char* kSoapPrompt = "APPLY SOME SOAP .mp3";
constexpr float kSoapPromptLock = 1.49f;
// Longer than the 1.49 s lock, because update stops the baby's animation on each frame in which
// the background still runs an action.
constexpr float kListenAfterSoapPrompt = 2.0f;

constexpr float kRemarkLock = 10.0f;
constexpr const char* kRemarkOdd = "THAT WATER IS SO COOL .mp3";
constexpr const char* kRemarkEven = "HOO HE LOVES COOL WATER .mp3";

constexpr const char* kDuckSound = "BW_Duck_Tap.mp3";
constexpr float kDuckTurn = 15;
constexpr float kDuckStep = 1.0f;
constexpr unsigned kDuckWobbles = 2;

constexpr const char* kToyImageFormat = "Common_Toy_%d.png";
constexpr uint32_t kToyCount = 15;
constexpr int kToyZ = 1;
constexpr float kToyPopStep = 0.15f;
// Factors on the toy's resting scale; the last pair is 1, 1 so that the pop ends at normal size.
constexpr std::array<Vec2, 5> kToyPop{{{0.95f, 1}, {1, 0.95f}, {0.95f, 1}, {1, 0.95f}, {1, 1}}};

constexpr const char* kDropImage = "Drop.png";
constexpr const char* kDropSound = "BW_shampoo  drop.mp3";
constexpr Vec2 kDropFromCorner{30, 70};
constexpr Vec2 kDropFall{0, -100};
constexpr float kDropFallSeconds = 0.5f;
constexpr float kDropFadeSeconds = 0.7f;
constexpr int kDropZ = 6;

}  // namespace

Sprite* BathPlayarea::toolPiece(Tool tool) const {
  const ToolSprites& sprites = kToolSprites[static_cast<size_t>(tool)];
  return sprites.piece ? this->*sprites.piece : soaps[2];
}

Sprite* BathPlayarea::toolArea(Tool tool) const {
  const ToolSprites& sprites = kToolSprites[static_cast<size_t>(tool)];
  return sprites.thumb ? this->*sprites.thumb : soaps[2];
}

// The piece's opacity is the state: the first piece at kBusyOpacity is the tool in hand. Nothing
// else may leave a piece at that value, and tool is written only when the result is true.
bool BathPlayarea::toolInHand(Tool& tool) const {
  for (const ToolRule& rule : kToolRules) {
    if (toolPiece(rule.tool)->getOpacity() == kBusyOpacity) {
      tool = rule.tool;
      return true;
    }
  }
  return false;
}

// Tools are tested before the duck and the toy, and at most one of them answers a touch. True is
// returned even when nothing was hit, since the home button is tested at the release.
bool BathPlayarea::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  // Clears the area left by the previous drag; otherwise update could work spots there as soon as
  // a tool is picked, before the first move.
  workRect = Rect{};
  for (const ToolRule& rule : kToolRules) {
    // The touch must hit the thumbnail, but it is the piece that must be at rest: one still flying
    // home cannot be picked again. For the soap, both are soap 2.
    if (toolArea(rule.tool)->getBoundingBox().containsPoint(touchPoint) &&
        toolPiece(rule.tool)->getNumberOfRunningActions() == 0) {
      pickTool(rule.tool);
      return true;
    }
  }
  if (duck->getBoundingBox().containsPoint(touchPoint) && duck->getNumberOfRunningActions() == 0) {
    playOnce(kDuckSound);
    // The turns -15, +15, +15, -15 add up to zero, so the duck ends at its starting angle. Two
    // rounds of 4 s make 8 s in which further taps on it are ignored.
    duck->runAction(Repeat::create(
        Sequence::create(RotateBy::create(kDuckStep, -kDuckTurn), RotateBy::create(kDuckStep, kDuckTurn),
                         RotateBy::create(kDuckStep, kDuckTurn), RotateBy::create(kDuckStep, -kDuckTurn)),
        kDuckWobbles));
  } else if (cornerToy->getBoundingBox().containsPoint(touchPoint)) {
    tapCornerToy();
  }
  return true;
}

// Puts the tool in hand: from here update works the spots and the step check runs, until
// releaseTool or completeStep undoes both. The tool must be at rest, which onTouchesBegan has
// checked.
void BathPlayarea::pickTool(Tool tool) {
  const ToolRule& rule = ruleOf(tool);
  Sprite* piece = toolPiece(tool);
  homeButton->setVisible(false);
  // An idle call left from the last release or hand-over would otherwise break into this tool's
  // animation.
  unschedule(kStartIdleAnimationKey);
  TapSound();
  baby->stop_Animation();
  toolInUse = true;
  piece->setLocalZOrder(kPieceInHandZ);
  piece->setOpacity(kBusyOpacity);
  // Despite its name, the check serves all five tools, under one key; it finds the tool again
  // through its opacity.
  schedule([this](float) { isSoapDone(); }, kIsSoapDoneKey, rule.checkInterval);

  // The soap is its own thumbnail, so nothing is swapped, and it stays put until the first move.
  // The baby reacts only once playBabyPart sees the touch in the soaping area.
  if (tool == Tool::Soap) {
    piece->setTexture(kSoapInHandImage);
    return;
  }
  piece->setVisible(true);
  piece->setPosition(touchPoint);
  toolArea(tool)->setVisible(false);
  baby->skeleton->stopAllActions();
  baby->skeleton->setOpacity(kBusyOpacity);
  // Without clearing, the added animation would wait behind whatever is playing.
  baby->skeleton->clearTracks();
  baby->skeleton->addAnimation(0, rule.pickAnimation, false, 0);
  if (tool == Tool::Shampoo) {
    piece->runAction(RotateTo::create(kToolTurn, kShampooTilt));
    schedule([this](float) { GenerateDrop(); }, kGenerateDropKey, kDropInterval);
  }
  if (rule.pickSound) {
    // toolSoundId holds one id only; a loop still playing would be out of reach once the id is
    // overwritten.
    AudioEngine::instance().stopEffect(toolSoundId);
    toolSoundId = AudioEngine::instance().playEffect(rule.pickSound, true, 1.0f, 0.0f, 1.0f);
  }
}

void BathPlayarea::tapCornerToy() {
  TapSound();
  // Read before the old toy is removed, as the sprite may be gone afterwards.
  const Vec2 at = cornerToy->getPosition();
  char image[32];
  // The remainder 0 to 14 plus 1 gives images 1 to 15; the same toy may come up again.
  std::snprintf(image, sizeof image, kToyImageFormat, static_cast<int>(engine::arc4random() % kToyCount + 1));
  // A toy the package lacks would leave no toy to tap again: the old one stays.
  Sprite* toy = Sprite::create(image);
  if (!toy) {
    logAssert(kLogTag, "corner toy \"%s\" could not be made; the old toy stays", image);
    return;
  }
  cornerToy->removeFromParent();
  cornerToy = toy;
  toy->setPosition(at);
  toy->setScale(POSX(), POSY());
  addChild(toy, kToyZ);
  toy->stopAllActions();
  toy->setScale(0);
  // Grows the toy from zero and then squeezes it in turn across and down: five steps of 0.15 s,
  // 0.75 s in all.
  std::vector<Action*> steps{DelayTime::create(0)};
  for (const Vec2& scale : kToyPop)
    steps.push_back(ScaleTo::create(kToyPopStep, POSX() * scale.x, POSY() * scale.y));
  toy->runAction(Sequence::create(steps));
}

void BathPlayarea::onTouchesMoved(Touch* touch, Event*) {
  // The dragged point lies I5_Width above the finger, and the piece, the work rectangle and the
  // rub areas all use it. Press and release use the plain touch point.
  touchPoint = layerPoint(touch) + Vec2{0, static_cast<float>(I5_Width)};
  Tool tool;
  // completeStep clears toolInUse, so a piece flying home no longer follows a finger that is still
  // down.
  if (!toolInUse || !toolInHand(tool)) return;
  const ToolRule& rule = ruleOf(tool);
  toolPiece(tool)->setPosition(touchPoint);
  const Rect work = designRect(rule.work);
  // With unscaled design units, soap dragged to (400, 600) works x 350 to 450 and y 550 to 650.
  // update tests the spots against this on its next frame.
  workRect =
      Rect{touchPoint.x + work.origin.x, touchPoint.y + work.origin.y, work.size.width, work.size.height};

  if (rule.rubSound) {
    const bool overBaby = designRect(rule.rubAreas[0]).containsPoint(touchPoint) ||
                          designRect(rule.rubAreas[1]).containsPoint(touchPoint);
    // The rub runs on soap 2 (idle off screen by the towel's step), so one
    // plays at a time.
    if (overBaby && soaps[2]->getNumberOfRunningActions() == 0) {
      soaps[2]->runAction(CCSoundAction::create(rule.rubSound, rule.rubSeconds, 0));
    }
  } else if (tool == Tool::Shower && background->getNumberOfRunningActions() == 0 &&
             engine::arc4random() % 2 == 1) {
    // The delay does nothing but keep the background busy: for 10 s no other remark starts here.
    // Before that, each move has one chance in two, and a second draw picks the line.
    background->runAction(DelayTime::create(kRemarkLock));
    playOnce(engine::arc4random() % 2 == 1 ? kRemarkOdd : kRemarkEven);
  }
}

void BathPlayarea::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  AudioEngine::instance().stopEffect(toolSoundId);
  logReleasePoint(kLogTag, touchPoint);
  homeButton->setVisible(true);
  // Tested before the tool is released, since leaving the scene makes the flight home pointless.
  if (isHomeButtonFree(touchPoint)) {
    leaveForActivitySelect(true);
    return;
  }
  Tool tool;
  // If the step was completed during the drag, completeStep has already sent the piece home and
  // nothing is left to do.
  if (toolInUse && toolInHand(tool)) releaseTool(tool);
}

void BathPlayarea::onTouchesCancelled(Touch* touch, Event*) {
  // Without this the loop would play on, the tool stay in hand at 254 with
  // its step check and drips running, and the home button stay hidden.
  touchPoint = layerPoint(touch);
  AudioEngine::instance().stopEffect(toolSoundId);
  homeButton->setVisible(true);
  Tool tool;
  if (toolInUse && toolInHand(tool)) releaseTool(tool);
}

// Takes back what pickTool set up when the step is not finished. Foam and drops keep their state,
// so the next pick carries on from there.
void BathPlayarea::releaseTool(Tool tool) {
  SkeletonNode* skeleton = baby->skeleton;
  Sprite* piece = toolPiece(tool);
  if (tool == Tool::Soap) {
    baby->start_Animation();
    // Ends a rub still running on soap 2, which would otherwise overlap the flight back and hold
    // up the next pick.
    piece->stopAllActions();
    piece->runAction(Sequence::create(MoveTo::create(kSoapReturn, soaps[1]->getPosition()),
                                      CCZorderLocal::create(kSoapRestZ),
                                      CCImageChange::create(kSoapImage, 0)));
    // Soap 1 at kBusyOpacity means the baby was being soaped, so the closing animation is due; if
    // the soap never reached the baby, it is skipped.
    if (soaps[1]->getOpacity() == kBusyOpacity) {
      soaps[1]->setOpacity(255);
      skeleton->clearTracks();
      skeleton->addAnimation(0, "Soap1_3", false, 0);
    }
    piece->setOpacity(255);
    unschedule(kIsSoapDoneKey);
    skeleton->stopAllActions();
    scheduleOnce([this](float) { StartIdleAnimation(); }, kSoapIdleDelay, kStartIdleAnimationKey);
    return;
  }

  // The bottle goes to its spot above the thumbnail; the others onto theirs.
  Sprite* thumb = toolArea(tool);
  const Vec2 home = tool == Tool::Shampoo ? designPoint(kPieceHome) : thumb->getPosition();
  baby->start_Animation();
  piece->runAction(RotateTo::create(kToolTurn, 0));
  piece->runAction(Sequence::create(MoveTo::create(kToolReturn, home), Hide::create()));
  // Waits as long as the piece flies, so the thumbnail appears just as the piece is hidden.
  thumb->runAction(Sequence::create(DelayTime::create(kToolReturn), Show::create()));
  piece->setOpacity(255);
  unschedule(kIsSoapDoneKey);
  if (tool == Tool::Shampoo) unschedule(kGenerateDropKey);
  // The towel's rub sound runs on soap 2, not on the towel, so stopping it needs this separate
  // call.
  if (tool == Tool::Towel) soaps[2]->stopAllActions();
  skeleton->stopAllActions();
  if (tool == Tool::Dryer || tool == Tool::Towel) skeleton->setOpacity(255);
  skeleton->clearTracks();
  switch (tool) {
    case Tool::Shampoo:
      skeleton->addAnimation(0, "Soap_Shampoo3", false, 0);
      break;
    case Tool::Shower:
      skeleton->addAnimation(0, "Shower_Happy1_3", false, 0);
      break;
    default:
      skeleton->addAnimation(1, "Soap_Shampoo3", false, 0);
      break;
  }
  scheduleOnce([this](float) { StartIdleAnimation(); }, kToolIdleDelay, kStartIdleAnimationKey);
}

// The prompt is skipped when the soap is already in hand, as its opacity is then not 255; the
// delayed Start_Animation is scheduled either way.
void BathPlayarea::Start_Vocal() {
  if (soaps[2]->getOpacity() == 255) {
    playOnce(kSoapPrompt);
    background->runAction(DelayTime::create(kSoapPromptLock));
  }
  baby->skeleton->setOpacity(255);
  scheduleOnce([this](float) { Start_Animation(); }, kListenAfterSoapPrompt, kStartAnimationKey);
}

// Runs every 0.5 s while the bottle is held. The drop starts inside the top right corner of the
// tilted bottle's box: a corner at (500, 700) gives (470, 630).
void BathPlayarea::GenerateDrop() {
  const Rect bottle = shampooTool->getBoundingBox();
  Sprite* drop =
      createSprite(this, kDropImage,
                   Vec2{bottle.getMaxX() - kDropFromCorner.x, bottle.getMaxY() - kDropFromCorner.y}, kDropZ);
  // The fall takes 0.5 s and the fade 0.7 s; the pair lasts as long as the longer one, so the drop
  // is removed once fully faded. Without the removal, drops would pile up on the layer.
  drop->runAction(Sequence::create(
      Spawn::create(MoveBy::create(kDropFallSeconds, kDropFall), FadeOut::create(kDropFadeSeconds)),
      RemoveSelf::create()));
  playOnce(kDropSound);
}

void BathPlayarea::StartIdleAnimation() {
  baby->IdleAnimation();
}

// Runs after the soap prompt and after each ToolVocal prompt, under one shared key.
void BathPlayarea::Start_Animation() {
  baby->start_Animation();
}
