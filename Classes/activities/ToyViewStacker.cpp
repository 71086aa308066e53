// The toy room's ring stacker.
#include "activities/ToyView.h"

void ToyView::Open_Stacker() {
  stackerOpen = true;
  stackerLayer->setVisible(true);
}

void ToyView::Close_Stacker() {
  stackerOpen = false;
  stackerLayer->setVisible(false);
}
