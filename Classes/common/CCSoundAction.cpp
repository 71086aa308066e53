#include "common/CCSoundAction.h"

#include "engine/audio/AudioEngine.h"

CCSoundAction* CCSoundAction::create(const std::string& file, float duration, int loop) {
  auto* action = new CCSoundAction();
  if (!action->init(file, duration, loop)) {
    action->release();
    return nullptr;
  }
  return engine::autoreleased(action);
}

bool CCSoundAction::init(const std::string& file, float duration, int loop) {
  setDuration(duration);
  fileName_ = file;
  loop_ = loop;
  return true;
}

CCSoundAction* CCSoundAction::clone() {
  return create(fileName_, static_cast<float>(getDuration()), loop_);
}

CCSoundAction* CCSoundAction::reverse() {
  return clone();
}

void CCSoundAction::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.stopEffect(effectId_);
  effectId_ = audio.playEffect(fileName_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void CCSoundAction::stop() {
  // A finished step is stopped by its sequence and may be stopped again when
  // the sequence itself stops; the effect needs stopping only once.
  if (isStopped()) return;
  ActionInterval::stop();
  engine::AudioEngine::instance().stopEffect(effectId_);
}
