/*
 * Holds the values scenes use to pass state to one another, and turns design coordinates into
 * window points. Placement goes through designPoint, which multiplies by POSX and POSY; these read
 * the window size at each call, so a result kept across a change of window size no longer fits.
 * resetGameGlobals builds on resetSceneFlags, and a new global needs its initial value both at its
 * definition and in one of these resets.
 */
#include "app/GameGlobals.h"

#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

int WhichLevelToPlay = 0;
int music = 1;
int effects = 1;
int LanguageID = 10;
engine::Value* towerPositions = nullptr;
engine::VideoPlayer* _videoPlayer = nullptr;

bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;
bool isIphone = false;

bool isBathView = false;
bool isBedView = false;
bool isDiperView = false;
bool isDressupView = false;
bool isFoodView = false;
bool isToyView = false;
bool isLevelScreen = false;
bool isMainScreen = false;

int isdiper_main_done = 0;
int isbed_main_done = 0;
bool isFoodMoving = false;
bool isBallMoving = false;
bool disableTapAnimation = false;

int RhymesCount = 0;
ParticleSetup* bed_parti = nullptr;
ParticleSetup* diper_parti = nullptr;

int IsPanelOpen = 1;
bool isMultiLanguagePopupOpen = false;
LanguageSelection* MultiLanguage_lang = nullptr;

namespace {
// The scene manager's window size: the design size once the game set its
// design resolution (so both factors are 1 under 768 x 1024), the frame
// size before that.
engine::Size frameSize() {
  return engine::Director::getInstance()->getWinSize();
}
}  // namespace

// A 1536 x 2048 window gives 1536 / 768 = 2. A square window counts as not taller than wide, so
// its width is divided by 1024, and POSY divides by 1024 as well.
float POSX() {
  engine::Size s = frameSize();
  return s.height > s.width ? s.width / 768.0f : s.width / 1024.0f;
}

float POSY() {
  engine::Size s = frameSize();
  return s.width > s.height ? s.height / 768.0f : s.height / 1024.0f;
}

float POSXY() {
  return (POSX() + POSY()) / 2.0f;
}

engine::Vec2 designPoint(float x, float y) {
  return engine::Vec2{POSX() * x, POSY() * y};
}

engine::Vec2 designPoint(const engine::Vec2& design) {
  return designPoint(design.x, design.y);
}

// isMainScreen and the popup state stay as they are.
void resetSceneFlags() {
  isBathView = isBedView = isDiperView = isDressupView = isFoodView = isToyView = false;
  isLevelScreen = false;
  isdiper_main_done = isbed_main_done = 0;
  isFoodMoving = isBallMoving = disableTapAnimation = false;
}

void resetGameGlobals() {
  WhichLevelToPlay = 0;
  music = 1;
  effects = 1;
  LanguageID = 10;
  // Only the pointer is dropped: the dictionary belongs to MultiLanguage.cpp, and texts read empty
  // until it is loaded again.
  towerPositions = nullptr;
  _videoPlayer = nullptr;
  isIphone5 = false;
  I5_Width = 0;
  I5_Height = 0;
  isIphone = false;
  resetSceneFlags();
  isMainScreen = false;
  RhymesCount = 0;
  bed_parti = diper_parti = nullptr;
  IsPanelOpen = 1;
  isMultiLanguagePopupOpen = false;
  MultiLanguage_lang = nullptr;
}
