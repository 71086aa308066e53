// The JNI natives of the host activity class org.plinthar.cpp.AppActivity.
// Each forwards at once to its function in HostNatives.h.

#include <jni.h>

#include "bridge/HostNatives.h"
#include "engine/platform/JniSupport.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_plinthar_cpp_AppActivity_TalkingEventStartTalking(JNIEnv*, jobject) {
  native_TalkingEventStartTalking();
}

JNIEXPORT void JNICALL Java_org_plinthar_cpp_AppActivity_TalkingEventEndTalking(JNIEnv*, jobject) {
  native_TalkingEventEndTalking();
}

JNIEXPORT void JNICALL Java_org_plinthar_cpp_AppActivity_TalkingEventPlayTalking(JNIEnv*, jobject) {
  native_TalkingEventPlayTalking();
}

JNIEXPORT void JNICALL Java_org_plinthar_cpp_AppActivity_TalkingEventPlayEndedTalking(JNIEnv*, jobject) {
  native_TalkingEventPlayEndedTalking();
}

JNIEXPORT void JNICALL Java_org_plinthar_cpp_AppActivity_downloadVideoSuccess(JNIEnv* env, jobject,
                                                                              jstring fileName) {
  engine::jni::StringChars name(env, fileName);
  native_downloadVideoSuccess(name.get());
}

}  // extern "C"
