#include "activities/DressupView.h"

#include "app/GameGlobals.h"

bool DressupView::init() {
  isDressupView = true;
  return initWithName(kName);
}
