#include "bridge/HostNatives.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "bridge/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "rhymes/RhymeTable.h"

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

// The text's leading decimal number as C reads it (blanks, sign, digits; none
// gives 0), saturated to the int range instead of overflowing.
int parseLeadingInt(const char* text) {
  long n = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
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
  // Only a rhyme's video moves the rhyme player; another name is stored and
  // changes no screen.
  if (isRhymeVideo(fileName) && store().getBoolForKey("isRhymesView", false)) {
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
