#include "activities/Diper_View.h"

#include "app/GameGlobals.h"

bool Diper_View::init() {
  isDiperView = true;
  return initWithName(kName);
}
