#include "activities/BathView.h"

bool BathView::init() {
  return initWithName(kName);
}
