/*
 * Allocates swipe records and hands them out autoreleased, with a null result when `init` fails.
 */
#include "common/CCSwipe.h"

CCSwipe* CCSwipe::create() {
  auto* swipe = new CCSwipe();
  if (!swipe->init()) {
    swipe->release();
    return nullptr;
  }
  swipe->autorelease();
  return swipe;
}

CCSwipe::~CCSwipe() = default;
