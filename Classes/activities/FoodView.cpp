#include "activities/FoodView.h"

#include "app/GameGlobals.h"

bool FoodView::init() {
  isFoodView = true;
  return initWithName(kName);
}
