/*
 * Keeps each object's lifetime in its own count, which is not atomic, so threads must not retain
 * or release one object at the same time.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  ++referenceCount_;
}

void Ref::release() {
  if (referenceCount_ == 0) {
    logAssert("Ref", "release() of an object that is already freed");
    return;
  }
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
