// The toy room's piano.
#include "activities/ToyView.h"

void ToyView::Open_Piano() {
  pianoOpen = true;
  pianoLayer->setVisible(true);
}

void ToyView::Close_Piano() {
  pianoOpen = false;
  pianoLayer->setVisible(false);
}
