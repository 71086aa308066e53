/*
 * Builds autoreleased pan records, which the pan recognizer fills in.
 */
#include "common/CCPan.h"

CCPan* CCPan::create() {
  auto* pan = new CCPan();
  if (!pan->init()) {
    pan->release();
    return nullptr;
  }
  pan->autorelease();
  return pan;
}

CCPan::~CCPan() = default;
