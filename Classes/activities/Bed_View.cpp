#include "activities/Bed_View.h"

#include "app/GameGlobals.h"

bool Bed_View::init() {
  isBedView = true;
  return initWithName(kName);
}
