/*
 * Turns the game's requests into static host calls, and squeezes the running scene vertically when
 * the host asks for room. Most requests pass through callActivity or call the host bridge directly
 * with one string argument. Downloads and full-screen ads go through the application object
 * instead, and are logged and dropped when there is none.
 */
#include "bridge/demoClass.h"

#include <algorithm>
#include <string>

#include "app/GameApplication.h"
#include "bridge/HostConfig.h"
#include "bridge/HostNatives.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr const char* kTag = "demoClass";
constexpr const char* kReturnsActivity = "()Lorg/plinthar/cpp/AppActivity;";
constexpr const char* kTakesString = "(Ljava/lang/String;)V";
// A host scale number of -1 or less would make the scene flat or mirrored
// and every later touch conversion singular.
constexpr float kMinimumScale = 0.01f;

// The signature says the host method returns an activity, and it is part of the lookup, so a host
// method with another return type would not match. The call's result is ignored.
void callActivity(const char* method) {
  engine::callHostStatic({hostconfig::kAppActivityClass, method, kReturnsActivity, {}});
}

// Null both when no application exists and when the current one is of another type, so callers
// need a single check.
GameApplication* gameApplication() {
  return dynamic_cast<GameApplication*>(engine::Application::current());
}

}  // namespace

void demoClass::StartAnimation() {
  callActivity("startListening");
}
void demoClass::StopAnimation() {
  callActivity("stopListnening");
}
void demoClass::StartSound() {
  callActivity("startSound");
}
void demoClass::StopSound() {
  callActivity("stopSound");
}
void demoClass::askpermission() {
  callActivity("askpermission");
}
void demoClass::getInstance() {
  callActivity("getInstance");
}
void demoClass::QVOPromotion_ShowMoreButton() {
  callActivity("showMore");
}
void demoClass::QVOPromotion_HideMoreButton() {
  callActivity("hideMore");
}

void demoClass::QVOPromotion_ShowHomeScreenPopup(bool show) {
  callActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::My_LanguageCodeIs(int id) {
  engine::callHostStatic(
      {hostconfig::kAppActivityClass, "call_multilang", kTakesString, {std::to_string(id)}});
}

void demoClass::Open_Share_Sheet() {
  engine::callHostStatic(
      {hostconfig::kAndroidJNIClass, "SaveImageAndroidJNI", kTakesString, {std::string("Image_Save.png")}});
}

void demoClass::DownloadVideo(const char* name) {
  if (GameApplication* app = gameApplication()) {
    app->DownloadVideoFromURL(name);
  } else {
    engine::logAssert(kTag, "DownloadVideo: no application object; not asked");
  }
}

void demoClass::ShowFullScreenAd() {
  if (GameApplication* app = gameApplication()) {
    app->ShowFullScreenAd();
  } else {
    engine::logAssert(kTag, "ShowFullScreenAd: no application object; not asked");
  }
}

void demoClass::ScaleMyView_Global() {
  ScaleMyView_Global(ScalePixels.load());
}

// The scale is a fraction of full height: 81 gives 0.81, while 0 is raised to 0.01.
void demoClass::ScaleMyView_Global(float scalePixels) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  // Anchoring at the top centre keeps the top edge in place, so the shrinking frees space at the
  // bottom.
  scene->setAnchorPoint(engine::Vec2{0.5f, 1.0f});
  float s = std::max(scalePixels / 100.0f, kMinimumScale);
  engine::logDebug(kTag, "Scale : %f", s);
  // An exact comparison, so a repeated request with the same value neither restarts the animation
  // nor writes the store again.
  if (scene->getScaleY() == s) return;
  // The animation always starts from full height, also from another squeeze.
  scene->setScaleY(1.0f);
  scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  // Stores the target at once, without waiting for the half-second animation to finish.
  store.setFloatForKey("Scale_Ratio", s);
  store.flush();
}
