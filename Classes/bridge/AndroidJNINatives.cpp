// The JNI natives of the host's bridge class AndroidJNI, whose package is the
// build setting BABYCARE_JNI_PACKAGE (the export names come from HostConfig.h).
// Each forwards at once to its function in HostNatives.h.

#include <jni.h>

#include "bridge/HostConfig.h"
#include "bridge/HostNatives.h"
#include "engine/platform/JniSupport.h"

extern "C" {

JNIEXPORT void JNICALL BABYCARE_ANDROIDJNI_NATIVE(ScaleMyView)(JNIEnv* env, jobject, jstring text) {
  engine::jni::StringChars chars(env, text);
  native_ScaleMyView(chars.get());
}

JNIEXPORT void JNICALL BABYCARE_ANDROIDJNI_NATIVE(isAdColonyAdAvailable)(JNIEnv*, jobject) {
  native_isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL BABYCARE_ANDROIDJNI_NATIVE(AdColonyVideoShown)(JNIEnv*, jobject) {
  native_AdColonyVideoShown();
}

JNIEXPORT void JNICALL BABYCARE_ANDROIDJNI_NATIVE(saveShareCallback)(JNIEnv*, jobject) {
  native_saveShareCallback();
}

}  // extern "C"
