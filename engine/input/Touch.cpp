/*
 * Records where a finger is, was one move ago and began, in view and design coordinates side by
 * side; the start points stay fixed.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& viewPoint, const Vec2& designPoint)
    : id_(id),
      location_(designPoint),
      previous_(designPoint),
      start_(designPoint),
      locationInView_(viewPoint),
      previousInView_(viewPoint),
      startInView_(viewPoint) {}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& designPoint) {
  // The old location must be saved before it is overwritten, or getDelta() would be zero.
  previous_ = location_;
  previousInView_ = locationInView_;
  location_ = designPoint;
  locationInView_ = viewPoint;
}

}  // namespace engine
