#include "activities/PlayareaView.h"

bool PlayareaView::init() {
  return initWithName(kName);
}
