#include "activities/ToyView.h"

#include "app/GameGlobals.h"

bool ToyView::init() {
  isToyView = true;
  return initWithName(kName);
}
