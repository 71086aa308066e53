// The playground's touch handlers.
#include "activities/PlayGroundView.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "PlayGroundView";

constexpr PlayGroundView::Ride kButtonOrder[] = {PlayGroundView::Ride::Horse, PlayGroundView::Ride::Seesaw,
                                                 PlayGroundView::Ride::Swing, PlayGroundView::Ride::Slide};

}  // namespace

bool PlayGroundView::onTouchesBegan(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  return true;
}

void PlayGroundView::onTouchesMoved(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
}

void PlayGroundView::onTouchesEnded(Touch* touch, Event*) {
  touchPoint = layerPoint(touch);
  homeButton->setVisible(true);
  if (isHomeButtonFree(touchPoint)) {
    leaveForActivitySelect(true);
    return;
  }
  for (Ride ride : kButtonOrder) {
    if (isRideOpen(ride) || !rideButton(ride)->getBoundingBox().containsPoint(touchPoint)) continue;
    pressRideButton(ride);
    break;
  }
  // In the layer's own space, where the hit tests are made.
  logDebug(kLogTag, "release point %.2f, %.2f", static_cast<double>(touchPoint.x),
           static_cast<double>(touchPoint.y));
}
