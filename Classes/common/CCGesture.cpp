/*
 * Builds an autoreleased gesture record, releasing it and returning null should init fail.
 */
#include "common/CCGesture.h"

CCGesture* CCGesture::create() {
  auto* gesture = new CCGesture();
  if (!gesture->init()) {
    gesture->release();
    return nullptr;
  }
  gesture->autorelease();
  return gesture;
}

bool CCGesture::init() {
  return true;
}

CCGesture::~CCGesture() = default;
