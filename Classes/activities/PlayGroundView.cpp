#include "activities/PlayGroundView.h"

bool PlayGroundView::init() {
  return initWithName(kName);
}
