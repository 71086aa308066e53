#include "activities/BathPlayarea.h"

#include "app/GameGlobals.h"

bool BathPlayarea::init() {
  isToyView = false;
  isBathView = true;
  return initWithName(kName);
}
