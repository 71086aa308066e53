#pragma once

// JNI helpers for the files that make up the shared library a Java host
// loads (engine/platform/jni.cmake and the game's JNI natives). Not part of
// the engine library: nothing else may include this header.

#include <jni.h>

#include <utility>

namespace engine::jni {

/// The JNI version the library asks for.
inline constexpr jint kVersion = JNI_VERSION_1_6;

/// Records the VM the library was loaded into (JNI_OnLoad); null forgets it.
void setJavaVM(JavaVM* vm);
/// The VM, or null before the library was loaded by one.
JavaVM* javaVM();

/// The calling thread's JNIEnv. A thread the VM does not know is attached
/// (under the name "babycare-native") and detached again when it exits.
/// Null when there is no VM or attaching fails (logged).
JNIEnv* currentEnv();

/// When an exception is pending: clears it and returns true; with
/// `logWhat` set, also writes an assert line "<logWhat>: <exception text>".
bool clearPendingException(JNIEnv* env, const char* logWhat = nullptr);

/// Owns one local reference and deletes it when it dies. Not copyable.
template <typename T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef& operator=(LocalRef&&) = delete;
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

/// The (modified) UTF-8 characters of a Java string, released when it dies.
/// `get()` is null for a null string or when the VM could not provide them
/// (its OutOfMemoryError is then left pending for the Java caller).
class StringChars {
 public:
  StringChars(JNIEnv* env, jstring string);
  StringChars(const StringChars&) = delete;
  StringChars& operator=(const StringChars&) = delete;
  ~StringChars();

  const char* get() const { return chars_; }

 private:
  JNIEnv* env_;
  jstring string_;
  const char* chars_ = nullptr;
};

}  // namespace engine::jni
