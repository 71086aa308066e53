/*
 * Builds autoreleased pinch records, whose type the pinch recognizer sets.
 */
#include "common/CCPinch.h"

CCPinch* CCPinch::create() {
  auto* pinch = new CCPinch();
  if (!pinch->init()) {
    pinch->release();
    return nullptr;
  }
  pinch->autorelease();
  return pinch;
}

CCPinch::~CCPinch() = default;
