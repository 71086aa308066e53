// Test-only natives of org.plinthar.jnitest.Probe: a second shared library
// that links the JNI library dynamically, so it reaches the same engine (the
// same store, log, Director and bridge) the host double talks to.

#include <jni.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/GoogleAnalytics.h"
#include "bridge/HostConfig.h"
#include "bridge/HostNatives.h"
#include "bridge/demoClass.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace {

std::mutex logMutex;
std::vector<std::string> logLines;
std::atomic<int> touchEvents{0};
std::atomic<int> keyEvents{0};

std::string text(JNIEnv* env, jstring s) {
  if (!s) return {};
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

void mark(const char* name) {
  engine::callHostStatic(
      {"org/plinthar/hostdouble/HostCallLog", "mark", "(Ljava/lang/String;)V", {std::string(name)}});
}

// Every operation of the game's bridges, in a fixed order the test expects,
// between two marks (the game's own calls in the same frame stay outside).
void runEveryBridgeCall() {
  mark("begin");
  demoClass::StartAnimation();
  demoClass::StopAnimation();
  demoClass::StartSound();
  demoClass::StopSound();
  demoClass::askpermission();
  demoClass::getInstance();
  demoClass::QVOPromotion_ShowMoreButton();
  demoClass::QVOPromotion_HideMoreButton();
  demoClass::QVOPromotion_ShowHomeScreenPopup(true);
  demoClass::QVOPromotion_ShowHomeScreenPopup(false);
  demoClass::My_LanguageCodeIs(13);
  demoClass::My_LanguageCodeIs(0);
  demoClass::Open_Share_Sheet();
  demoClass::DownloadVideo("Twinkle_Twinkle_mout.3gp");
  demoClass::ShowFullScreenAd();
  demoClass::showRhymesButton();
  demoClass::hideReplayButton();
  demoClass::initAudio();
  demoClass::ResetRecording();
  GoogleAnalytics::setTrackerWithTrackingId(hostconfig::kAnalyticsPropertyId);
  GoogleAnalytics::sendScreen(GoogleAnalytics::kScreenMain);
  mark("end");
}

// Two calls the double cannot answer: a method its class lacks, a class it lacks.
bool callMissing() {
  bool a = engine::callHostStatic({hostconfig::kAppActivityClass, "noSuchMethod", "()V", {}});
  bool b = engine::callHostStatic({"org/plinthar/cpp/NoSuchClass", "startSound", "()V", {}});
  return a || b;
}

}  // namespace

extern "C" {

// Keeps the JVM from finding the JNI library's JNI_OnLoad through this
// library's dependencies and running it a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_setWritablePath(JNIEnv* env, jclass, jstring path) {
  engine::FileUtils::instance().setWritablePath(text(env, path));
  engine::KeyValueStore::resetInstance();
}

JNIEXPORT jboolean JNICALL Java_org_plinthar_jnitest_Probe_getBool(JNIEnv* env, jclass, jstring key) {
  return engine::KeyValueStore::instance().getBoolForKey(text(env, key), false) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_setBool(JNIEnv* env, jclass, jstring key,
                                                               jboolean value) {
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.setBoolForKey(text(env, key), value == JNI_TRUE);
  store.flush();
}

JNIEXPORT jboolean JNICALL Java_org_plinthar_jnitest_Probe_storeFileExists(JNIEnv*, jclass) {
  const std::string& path = engine::KeyValueStore::instance().filePath();
  return engine::FileUtils::instance().isFileExist(path) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_captureLog(JNIEnv*, jclass) {
  engine::setLogToStderr(false);
  engine::addLogObserver([](const engine::LogRecord& record) {
    std::lock_guard lock(logMutex);
    logLines.push_back("[" + record.tag + "] " + record.message);
  });
}

JNIEXPORT jobjectArray JNICALL Java_org_plinthar_jnitest_Probe_takeLog(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(logMutex);
    lines.swap(logLines);
  }
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  for (size_t i = 0; i < lines.size() && array; ++i) {
    jstring line = env->NewStringUTF(lines[i].c_str());
    env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
    env->DeleteLocalRef(line);
  }
  env->DeleteLocalRef(stringClass);
  return array;
}

JNIEXPORT jfloat JNICALL Java_org_plinthar_jnitest_Probe_scalePixels(JNIEnv*, jclass) {
  return ScalePixels.load();
}

JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_postEveryBridgeCall(JNIEnv*, jclass) {
  engine::Director::getInstance()->performInGameThread(runEveryBridgeCall);
}

JNIEXPORT jboolean JNICALL Java_org_plinthar_jnitest_Probe_missingCallsLeaveNothingPending(JNIEnv* env,
                                                                                           jclass) {
  bool found = callMissing();
  return !found && !env->ExceptionCheck() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_stopSound(JNIEnv*, jclass, jint times) {
  for (int i = 0; i < times; ++i) demoClass::StopSound();
}

JNIEXPORT jboolean JNICALL Java_org_plinthar_jnitest_Probe_callFromNewNativeThread(JNIEnv*, jclass) {
  bool missingFound = true;
  std::thread thread([&missingFound] {
    missingFound = callMissing();
    demoClass::My_LanguageCodeIs(7);
  });
  thread.join();
  return missingFound ? JNI_FALSE : JNI_TRUE;
}

// Listeners with a fixed priority (they outlive scene changes) that count
// the touches and keys reaching the game.
JNIEXPORT void JNICALL Java_org_plinthar_jnitest_Probe_countInput(JNIEnv*, jclass) {
  // The launch's own screens lock input and react to touches; the bridge
  // checks want only their counters, so an empty scene takes over at the
  // next frame and the input switch starts on.
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->setEnabled(true);
  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [](engine::Touch*, engine::Event*) {
    touchEvents.fetch_add(1);
    return true;
  };
  touches->onTouchMoved = [](engine::Touch*, engine::Event*) { touchEvents.fetch_add(1); };
  touches->onTouchEnded = [](engine::Touch*, engine::Event*) { touchEvents.fetch_add(1); };
  touches->onTouchCancelled = [](engine::Touch*, engine::Event*) { touchEvents.fetch_add(1); };
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [](engine::KeyCode, engine::Event*) { keyEvents.fetch_add(1); };
  dispatcher->addEventListenerWithFixedPriority(touches, -1);
  dispatcher->addEventListenerWithFixedPriority(keys, -1);
}

JNIEXPORT jint JNICALL Java_org_plinthar_jnitest_Probe_touchEvents(JNIEnv*, jclass) {
  return touchEvents.load();
}

JNIEXPORT jint JNICALL Java_org_plinthar_jnitest_Probe_keyEvents(JNIEnv*, jclass) {
  return keyEvents.load();
}

}  // extern "C"
