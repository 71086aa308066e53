// The bath play scene's step machine: the work of the tool in hand on the
// foam and drops under it, the baby's part in each step, the step checks,
// the completions, the hand-overs and the voice prompts between steps.

#include <algorithm>
#include <array>

#include "activities/BathPlayarea.h"
#include "app/GameGlobals.h"
#include "baby/BabyAnimation.h"
#include "common/CCAddAnimation.h"
#include "common/CCImageChange.h"
#include "common/CCSkeletonSprite.h"
#include "common/CCSoundAction.h"
#include "common/CCZorderLocal.h"
#include "common/CommonHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/skeleton/TrackEntry.h"

using namespace engine;
using Tool = BathPlayarea::Tool;

namespace {

// One step of foam: 0, 127, 254 under the soap and shampoo; 254, 127, 0 under
// the shower, which gives the spot's drop as much.
constexpr int kFoamStep = 127;
constexpr uint8_t kLathered = 254;
constexpr uint8_t kMostForLather = 253;
constexpr uint8_t kLeastForRinse = 4;

constexpr const char* kSoapRemark = "Bath_Soap_Shampoo2_2.mp3";
constexpr float kSoapRemarkLock = 3.0f;
constexpr const char* kShowerSound = "Bath_Shower_Shower_Happy2_2.mp3";

// The voice prompt after each step: the file (the dryer's a random one of
// two), its prompt lock and when the host may listen again.
struct Prompt {
  const char* file;
  const char* otherFile;
  float lock;
  float listenAfter;
};
constexpr std::array<Prompt, 5> kPrompts{{
    {"IT'S TIME TO SHAMPOO .mp3", nullptr, 2.0f, 2.0f},
    {"SHOWER HIM UP .mp3", nullptr, 1.12f, 1.15f},
    {"USE THE DRYER .mp3", nullptr, 1.5f, 1.5f},
    {"WIPE IT NICELY .mp3", "WIPE HIM UP .mp3", 1.5f, 2.0f},
    {"NOW HE IS FEELING NICE AND FRESH YOU DID A SUPER JOB THANK YOU .mp3", nullptr, 4.77f, 4.77f},
}};

constexpr float kPieceHomeFlight = 0.3f;
constexpr float kPieceTurn = 0.2f;
constexpr float kExitAfter = 0.3f;
constexpr float kVocalAfterExit = 1.0f;
constexpr int kSoapRestZ = 5;

constexpr float kLeaveDelay = 1.0f;
constexpr float kTowelLeaveDelay = 1.4f;
constexpr float kLeaveSeconds = 0.4f;
constexpr Vec2 kLeaveBy{-300, 0};
constexpr float kArriveDelay = 1.4f;
constexpr float kArriveSeconds = 1.0f;
constexpr float kIdleAfterHandOver = 1.5f;
constexpr float kIdleAfterTowel = 3.0f;

constexpr float kHappyDelay = 1.0f;
constexpr const char* kHappyAnimation = "Idle_Happy";
constexpr const char* kHappySound = "Bath_Idle_Happy.mp3";
constexpr float kHappySoundSeconds = 1.3f;

// The baby's queue is empty: nothing plays on track 0, or nothing waits
// behind what does.
bool queueEmpty(SkeletonNode* skeleton) {
  TrackEntry* current = skeleton->getCurrent(0);
  return !current || !current->getNext();
}

// The piece's flight home at a completion: 0.3 s to the spot above the
// thumbnails, hidden there and parked out of reach; the bottle and the dryer
// turn back upright meanwhile.
void sendPieceHome(Sprite* piece, bool turnBack) {
  piece->setOpacity(255);
  if (turnBack) piece->runAction(RotateTo::create(kPieceTurn, 0));
  piece->runAction(Sequence::create(MoveTo::create(kPieceHomeFlight, designPoint(BathPlayarea::kPieceHome)),
                                    Hide::create(), Place::create(kParkingPoint)));
}

// The old thumbnail goes off the table to the left.
void leaveTable(Sprite* thumb) {
  thumb->runAction(Sequence::create(DelayTime::create(kLeaveDelay), MoveBy::create(kLeaveSeconds, kLeaveBy)));
}

}  // namespace

void BathPlayarea::update(float) {
  if (background->getNumberOfRunningActions() > 0) baby->stop_Animation();
  Tool tool;
  if (!toolInUse || !toolInHand(tool)) return;
  workSpots(tool);
  playBabyPart(tool);
}

void BathPlayarea::workSpots(Tool tool) {
  // The spots are tested at their world position against the rectangle,
  // which is in the layer's space (under the squeeze the two differ a little).
  const AffineTransform toWorld = baby->skeleton->getNodeToWorldTransform();
  auto inside = [&](const CCSkeletonSprite* sprite) {
    return workRect.containsPoint(toWorld.apply(sprite->getPosition()));
  };
  auto lather = [&](CCSkeletonSprite* foam) {
    if (foam && foam->getOpacity() <= kMostForLather && inside(foam))
      foam->setOpacity(static_cast<uint8_t>(foam->getOpacity() + kFoamStep));
  };
  auto rinse = [&](CCSkeletonSprite* foam, CCSkeletonSprite* drop) {
    if (!foam || foam->getOpacity() <= kLeastForRinse || !inside(foam)) return;
    foam->setOpacity(static_cast<uint8_t>(foam->getOpacity() - kFoamStep));
    // The drop saturates: 254 + 127 would wrap to 125 in 8 bits.
    if (drop) drop->setOpacity(static_cast<uint8_t>(std::min(255, drop->getOpacity() + kFoamStep)));
  };
  auto dry = [&](CCSkeletonSprite* drop) {
    if (drop && drop->isVisible() && inside(drop)) drop->setVisible(false);
  };
  const auto body = static_cast<size_t>(lastBodySpot);
  const auto head = static_cast<size_t>(lastHeadSpot);
  switch (tool) {
    case Tool::Soap:
      for (size_t i = 0; i <= body; ++i) lather(bodyFoam[i]);
      break;
    case Tool::Shampoo:
      for (size_t j = 0; j <= head; ++j) lather(headFoam[j]);
      break;
    case Tool::Shower:
      for (size_t j = 0; j <= head; ++j) rinse(headFoam[j], headDrops[j]);
      for (size_t i = 0; i <= body; ++i) rinse(bodyFoam[i], bodyDrops[i]);
      break;
    case Tool::Dryer:
      for (size_t j = 0; j <= head; ++j) dry(headDrops[j]);
      break;
    case Tool::Towel:
      for (size_t i = 0; i <= body; ++i) dry(bodyDrops[i]);
      break;
  }
}

void BathPlayarea::playBabyPart(Tool tool) {
  SkeletonNode* skeleton = baby->skeleton;
  if (!queueEmpty(skeleton)) return;
  switch (tool) {
    case Tool::Soap: {
      if (!designRect(kSoapingArea).containsPoint(touchPoint)) {
        if (soaps[1]->getOpacity() == kBusyOpacity) {
          soaps[1]->setOpacity(255);
          skeleton->clearTracks();
          skeleton->addAnimation(0, "Soap1_3", false, 0);
        }
        skeleton->addAnimation(0, "Idle_EB", false, 0);
        return;
      }
      if (soaps[1]->getOpacity() == 255) {
        skeleton->stopAllActions();
        skeleton->setOpacity(kBusyOpacity);
        skeleton->clearTracks();
        soaps[1]->setOpacity(kBusyOpacity);
        skeleton->addAnimation(0, "Soap1_1", false, 0);
      }
      skeleton->addAnimation(0, "Soap1_2_EB", false, 0);
      skeleton->addAnimation(0, "Soap1_2", false, 0);
      if (engine::arc4random() % 3 == 2 && background->getNumberOfRunningActions() == 0) {
        playOnce(kSoapRemark);
        background->runAction(DelayTime::create(kSoapRemarkLock));
      }
      return;
    }
    case Tool::Shampoo:
      skeleton->addAnimation(0, "Soap_Shampoo2", false, 0);
      if (engine::arc4random() % 2 == 1) playOnce(kSoapRemark);
      return;
    case Tool::Shower:
      skeleton->addAnimation(0, "Shower_Happy1_2_EB", false, 0);
      skeleton->addAnimation(0, "Shower_Happy1_2", false, 0);
      skeleton->addAnimation(0, "Shower_Happy1_2", false, 0);
      playOnce(kShowerSound);
      return;
    case Tool::Dryer:
    case Tool::Towel:
      skeleton->addAnimation(0, "Soap_Shampoo2", false, 0);
      return;
  }
}

bool BathPlayarea::isStepDone(Tool tool) const {
  // A spot whose sprite could not be made counts as done, so a packaging
  // error cannot stall the bath.
  auto all = [](const auto& sprites, int last, auto done) {
    for (int i = 0; i <= last; ++i) {
      const CCSkeletonSprite* sprite = sprites[static_cast<size_t>(i)];
      if (sprite && !done(sprite)) return false;
    }
    return true;
  };
  auto lathered = [](const CCSkeletonSprite* s) { return s->getOpacity() == kLathered; };
  auto rinsed = [](const CCSkeletonSprite* s) { return s->getOpacity() == 0; };
  auto dried = [](const CCSkeletonSprite* s) { return !s->isVisible(); };
  switch (tool) {
    case Tool::Soap:
      return all(bodyFoam, lastBodySpot, lathered);
    case Tool::Shampoo:
      return all(headFoam, lastHeadSpot, lathered);
    case Tool::Shower:
      return all(bodyFoam, lastBodySpot, rinsed) && all(headFoam, lastHeadSpot, rinsed);
    case Tool::Dryer:
      return all(headDrops, lastHeadSpot, dried);
    case Tool::Towel:
      return all(bodyDrops, lastBodySpot, dried);
  }
  return false;
}

void BathPlayarea::isSoapDone() {
  Tool tool;
  if (toolInHand(tool) && isStepDone(tool)) completeStep(tool);
}

void BathPlayarea::completeStep(Tool tool) {
  SkeletonNode* skeleton = baby->skeleton;
  auto vocal = [this](int step) { return CallFunc::create([this, step] { ToolVocal(step); }); };
  auto hideFaceDust = [this] {
    if (baby->faceDust) baby->faceDust->setVisible(false);
  };
  switch (tool) {
    case Tool::Soap:
      background->stopAllActions();
      soaps[2]->setOpacity(255);
      soaps[2]->runAction(Sequence::create(
          MoveTo::create(kPieceHomeFlight, soaps[1]->getPosition()), CCZorderLocal::create(kSoapRestZ),
          CCImageChange::create(kSoapImage, 0), CallFunc::create([this] { SoapExit(); }),
          DelayTime::create(kVocalAfterExit), vocal(1)));
      unschedule(kIsSoapDoneKey);
      hideFaceDust();
      toolInUse = false;
      skeleton->stopAllActions();
      skeleton->clearTracks();
      skeleton->addAnimation(0, "Soap1_3", false, 0);
      Touch_Disable();
      return;
    case Tool::Shampoo:
      sendPieceHome(shampooTool, true);
      shampooThumb->runAction(Sequence::create(DelayTime::create(kExitAfter), Show::create(),
                                               CallFunc::create([this] { ShampooExit(); }),
                                               DelayTime::create(kVocalAfterExit), vocal(2)));
      unschedule(kIsSoapDoneKey);
      hideFaceDust();
      toolInUse = false;
      skeleton->stopAllActions();
      skeleton->clearTracks();
      skeleton->addAnimation(1, "Soap_Shampoo3", false, 0);
      Touch_Disable();
      return;
    case Tool::Shower:
      toolInUse = false;
      sendPieceHome(showerTool, false);
      showerThumb->runAction(Sequence::create(DelayTime::create(kExitAfter), Show::create(),
                                              CallFunc::create([this] { ShowerExit(); }),
                                              DelayTime::create(kVocalAfterExit), vocal(3)));
      unschedule(kIsSoapDoneKey);
      Touch_Disable();
      skeleton->stopAllActions();
      skeleton->clearTracks();
      skeleton->addAnimation(0, "Shower_Happy1_3", false, 0);
      return;
    case Tool::Dryer:
    case Tool::Towel: {
      const bool dryer = tool == Tool::Dryer;
      sendPieceHome(dryer ? dryerTool : towelTool, true);
      (dryer ? dryerThumb : towelThumb)
          ->runAction(Sequence::create(DelayTime::create(kExitAfter), Show::create(),
                                       CallFunc::create([this, dryer] {
                                         if (dryer) {
                                           DryerExit();
                                         } else {
                                           TowelExit();
                                         }
                                       }),
                                       DelayTime::create(kVocalAfterExit), vocal(dryer ? 4 : 5)));
      unschedule(kIsSoapDoneKey);
      toolInUse = false;
      Touch_Disable();
      skeleton->stopAllActions();
      skeleton->clearTracks();
      skeleton->setAnimation(0, "Soap_Shampoo3", false);
      if (!dryer) {
        baby->runAction(
            Sequence::create(DelayTime::create(kHappyDelay),
                             Spawn::create(CCAddAnimation::create(skeleton, kHappyAnimation, false),
                                           CCSoundAction::create(kHappySound, kHappySoundSeconds, 0))));
      }
      return;
    }
  }
}

// One hand-over: the tool's piece back to 255 (none for the soap), the old
// thumbnail leaving the table (none: the step leaves its own way), the next
// sliding in (none after the towel), whether the shower's or blower's loop
// stops and the baby's busy marker ends, and when the baby idles again.
struct BathPlayarea::HandOver {
  Sprite* piece;
  Sprite* leaving;
  Sprite* next;
  bool stopsLoop;
  bool freesBaby;
  float idleDelay;
};

void BathPlayarea::handOver(const HandOver& step) {
  homeButton->setVisible(true);
  toolInUse = false;
  if (step.stopsLoop) AudioEngine::instance().stopEffect(toolSoundId);
  if (step.piece) step.piece->setOpacity(255);
  if (step.leaving) leaveTable(step.leaving);
  if (step.next) {
    step.next->runAction(
        Sequence::create(DelayTime::create(kArriveDelay),
                         EaseBackInOut::create(MoveTo::create(
                             kArriveSeconds, Vec2{POSX() * kThumbRestX, step.next->getPositionY()})),
                         CallFunc::create([this] { Touch_Enable(); })));
  }
  if (step.freesBaby) baby->skeleton->setOpacity(255);
  scheduleOnce([this](float) { StartIdleAnimation(); }, step.idleDelay, kStartIdleAnimationKey);
}

void BathPlayarea::SoapExit() {
  for (size_t n = 1; n <= 3; ++n) leaveTable(soaps[n]);
  handOver({nullptr, nullptr, shampooThumb, false, false, kIdleAfterHandOver});
}

void BathPlayarea::ShampooExit() {
  unschedule(kGenerateDropKey);
  handOver({shampooTool, shampooThumb, showerThumb, false, false, kIdleAfterHandOver});
  DropAnimationStart();
}

void BathPlayarea::ShowerExit() {
  handOver({showerTool, showerThumb, dryerThumb, true, true, kIdleAfterHandOver});
}

void BathPlayarea::DryerExit() {
  handOver({dryerTool, dryerThumb, towelThumb, true, true, kIdleAfterHandOver});
}

void BathPlayarea::TowelExit() {
  handOver({towelTool, nullptr, nullptr, false, true, kIdleAfterTowel});
  // The last thumbnail leaves; touches come back once it has gone.
  towelThumb->runAction(Sequence::create(DelayTime::create(kTowelLeaveDelay),
                                         MoveBy::create(kLeaveSeconds, kLeaveBy),
                                         CallFunc::create([this] { Touch_Enable(); })));
}

void BathPlayarea::ToolVocal(int step) {
  baby->stop_Animation();
  if (step < 1 || step > static_cast<int>(kPrompts.size())) return;
  const Prompt& prompt = kPrompts[static_cast<size_t>(step - 1)];
  const char* file = prompt.file;
  if (prompt.otherFile && engine::arc4random() % 2 == 0) file = prompt.otherFile;
  playOnce(file);
  background->runAction(DelayTime::create(prompt.lock));
  // The soap prompt's call may still wait under the same key; the scheduler
  // would keep its earlier time and the host would not listen after this one.
  unschedule(kStartAnimationKey);
  scheduleOnce([this](float) { Start_Animation(); }, prompt.listenAfter, kStartAnimationKey);
}
