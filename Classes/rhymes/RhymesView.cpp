#include "rhymes/RhymesView.h"

bool RhymesView::init() {
  return initWithName(kName);
}
