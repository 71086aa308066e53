#pragma once

#include <cstdint>
#include <utility>

namespace engine {

/// Intrusive reference count shared by every engine object.
///
/// A new object starts with one reference owned by whoever created it.
/// `autorelease()` hands that reference to the current AutoreleasePool, which
/// releases it when the Director drains the pool at the end of a frame, so a
/// factory can return a fresh object that dies unless someone retains it.
/// Copying is disabled: objects are shared by pointer, never by value.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  /// Adds one reference.
  void retain();
  /// Drops one reference; the object is deleted when the count reaches zero.
  void release();
  /// Queues one release for the next pool drain and returns this object.
  Ref* autorelease();
  /// Current number of references (for tests and diagnostics).
  uint32_t getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  uint32_t referenceCount_ = 1;
};

/// Owning smart pointer over a Ref: retains on copy, releases on reset.
/// `RefPtr<T>::adopt(p)` takes over the creator's reference without retaining.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  /// Shares `p` (retains it).
  RefPtr(T* p) : ptr_(p) {
    if (ptr_) ptr_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
  RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) {
    RefPtr(other).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    RefPtr(std::move(other)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* p) {
    RefPtr(p).swap(*this);
    return *this;
  }

  /// Takes over one existing reference of `p` (no retain).
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.ptr_ = p;
    return r;
  }

  void reset() {
    if (ptr_) std::exchange(ptr_, nullptr)->release();
  }
  void swap(RefPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const RefPtr& o) const { return ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return ptr_ == p; }

 private:
  T* ptr_ = nullptr;
};

/// Hands a new object's creator reference to the autorelease pool and
/// returns it (for factories with non-public constructors).
template <typename T>
T* autoreleased(T* object) {
  object->autorelease();
  return object;
}

/// Creates a T with `new`, hands the creator's reference to the autorelease
/// pool and returns it: the usual engine factory.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
  T* obj = new T(std::forward<Args>(args)...);
  obj->autorelease();
  return obj;
}

}  // namespace engine
