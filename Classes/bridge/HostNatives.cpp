#include "bridge/HostNatives.h"

#include <climits>
#include <cstdint>

#include "bridge/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"

std::atomic<float> ScalePixels{100.0f};

namespace {

constexpr const char* kAppActivityTag = "AppActivity";
constexpr const char* kVideoViewTag = "PlintharVideoView";
constexpr const char* kAndroidJNITag = "AndroidJNI";

engine::KeyValueStore& store() {
  return engine::KeyValueStore::instance();
}

// The mailbox convention: the flag, written and flushed at once so the game
// thread sees it on its next poll.
void raiseFlag(const char* tag, const char* key) {
  engine::logDebug(tag, "%s", key);
  store().setBoolForKey(key, true);
  store().flush();
}

bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// C's strtol on base 10, saturated to the int range instead of overflowing.
int parseLeadingInt(const char* text) {
  const char* p = text;
  while (isCSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t magnitude = 0;
  constexpr int64_t kLimit = static_cast<int64_t>(INT_MAX) + 1;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (magnitude < kLimit) magnitude = magnitude * 10 + (*p - '0');
  }
  if (negative) return magnitude >= kLimit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

}  // namespace

void native_TalkingEventStartTalking() {
  raiseFlag(kAppActivityTag, "TalkingEventStartTalking");
}
void native_TalkingEventEndTalking() {
  raiseFlag(kAppActivityTag, "TalkingEventEndTalking");
}
void native_TalkingEventPlayTalking() {
  raiseFlag(kAppActivityTag, "TalkingEventPlayTalking");
}
void native_TalkingEventPlayEndedTalking() {
  raiseFlag(kAppActivityTag, "TalkingEventPlayEndedTalking");
}

void native_downloadVideoSuccess(const char* fileName) {
  if (!fileName) {
    engine::logAssert(kAppActivityTag, "downloadVideoSuccess without a file name; nothing is written");
    return;
  }
  engine::logDebug(kAppActivityTag, "%s ==> Downloaded", fileName);
  engine::logDebug(kAppActivityTag, "VideoName %s", fileName);
  store().setBoolForKey(fileName, true);
  store().flush();
  if (store().getBoolForKey("isRhymesView", false)) {
    store().setBoolForKey("isRhymesViewSuccess", true);
    store().flush();
  }
}

void native_videoCompleteCallBack() {
  raiseFlag(kVideoViewTag, "VideoCompleteCallBack");
}

void native_ScaleMyView(const char* text) {
  if (!text) {
    engine::logAssert(kAndroidJNITag, "ScaleMyView without a text; nothing changes");
    return;
  }
  int n = parseLeadingInt(text);
  float pixels = static_cast<float>(n) + 1.0f;
  ScalePixels.store(pixels);
  // The value travels with the posted function: a later call on another
  // thread must not change what this one applies.
  engine::Director::getInstance()->performInGameThread([pixels] { demoClass::ScaleMyView_Global(pixels); });
  engine::logDebug(kAndroidJNITag, "%d View Scale", n);
}

void native_isAdColonyAdAvailable() {
  engine::showMessageBox("AdColony ad Available", "AdColony ad Available");
  store().setBoolForKey("isAdColonyAdAvailable", true);
  store().flush();
}

void native_AdColonyVideoShown() {
  engine::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
  store().setBoolForKey("isAdColonyAdAvailable", false);
  store().flush();
}

void native_saveShareCallback() {
  engine::logDebug(kAndroidJNITag, "Sharing Done");
}
