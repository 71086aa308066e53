/*
 * Keeps one process-wide VM pointer and hands the calling thread a JNIEnv from it, attaching
 * threads the VM does not know. setJavaVM has to run first, since currentEnv returns null while
 * the pointer is null. A thread attached here records the VM in a thread-local object, whose
 * destructor detaches it when the thread ends. clearPendingException turns a pending exception
 * into log text, relying on describe and on the RAII wrappers for local references and string
 * characters.
 */
#include "engine/platform/JniSupport.h"

#include <atomic>
#include <string>

#include "engine/base/Log.h"

namespace engine::jni {

namespace {

constexpr const char* kTag = "JNI";

std::atomic<JavaVM*> vmPointer{nullptr};

// Detaches the thread at its exit if this library attached it.
struct AttachedThread {
  JavaVM* vm = nullptr;
  AttachedThread() = default;
  AttachedThread(const AttachedThread&) = delete;
  AttachedThread& operator=(const AttachedThread&) = delete;
  ~AttachedThread() {
    // vm is set only after a successful attach in currentEnv, so a thread the VM already knew is
    // left attached. The comparison skips the detach once setJavaVM has stored null or another VM.
    if (vm && vm == vmPointer.load()) vm->DetachCurrentThread();
  }
};

thread_local AttachedThread attachedThread;

// The exception's toString(), without leaving anything pending.
std::string describe(JNIEnv* env, jthrowable exception) {
  LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
  if (!objectClass) {
    env->ExceptionClear();
    return "(no description)";
  }
  jmethodID toString = env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;");
  if (!toString) {
    env->ExceptionClear();
    return "(no description)";
  }
  LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(exception, toString)));
  if (env->ExceptionCheck() || !text) {
    env->ExceptionClear();
    return "(no description)";
  }
  StringChars chars(env, text.get());
  if (!chars.get()) {
    env->ExceptionClear();
    return "(no description)";
  }
  return chars.get();
}

}  // namespace

void setJavaVM(JavaVM* vm) {
  vmPointer.store(vm);
}

JavaVM* javaVM() {
  return vmPointer.load();
}

JNIEnv* currentEnv() {
  JavaVM* vm = vmPointer.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) {
    logAssert(kTag, "GetEnv failed (%d)", static_cast<int>(got));
    return nullptr;
  }
  char name[] = "babycare-native";
  JavaVMAttachArgs args{kVersion, name, nullptr};
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    logAssert(kTag, "could not attach this thread to the VM");
    return nullptr;
  }
  attachedThread.vm = vm;
  return env;
}

bool clearPendingException(JNIEnv* env, const char* logWhat) {
  if (!env->ExceptionCheck()) return false;
  if (!logWhat) {
    env->ExceptionClear();
    return true;
  }
  LocalRef<jthrowable> exception(env, env->ExceptionOccurred());
  // Cleared before describe runs, since FindClass and method calls must not be made with an
  // exception pending; the local reference keeps the object usable.
  env->ExceptionClear();
  std::string text = exception ? describe(env, exception.get()) : "(no description)";
  logAssert(kTag, "%s: %s", logWhat, text.c_str());
  return true;
}

StringChars::StringChars(JNIEnv* env, jstring string) : env_(env), string_(string) {
  if (string_) chars_ = env_->GetStringUTFChars(string_, nullptr);
}

StringChars::~StringChars() {
  if (chars_) env_->ReleaseStringUTFChars(string_, chars_);
}

}  // namespace engine::jni
