// The JNI natives of the engine's host-side renderer class
// org.plinthar.lib.PlintharRenderer (all static). Each forwards at once to
// its entry point in HostEntryPoints.h, which says on which thread it acts.

#include <jni.h>

#include "engine/platform/HostEntryPoints.h"

extern "C" {

// By default the VM finds a native by its exported name, built from the package, class and method,
// so a rename in Java needs the same rename here. For a static native the unused second argument
// is the class, not an instance.
JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                         jint height) {
  engine::hostSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeRender(JNIEnv*, jobject) {
  engine::hostDrawFrame();
}

// The id and coordinates pass through unchanged, so the unit Java sends is the unit hostTouchBegan
// receives.
JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                 jfloat x, jfloat y) {
  engine::hostTouchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                                jfloat x, jfloat y) {
  engine::hostTouchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                               jfloat x, jfloat y) {
  engine::hostTouchEnded(id, x, y);
}

// Cancelling has its own entry point instead of sharing the one for a touch end, so the receiver
// can tell an aborted touch from a finished one.
JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id,
                                                                                  jfloat x, jfloat y) {
  engine::hostTouchCancelled(id, x, y);
}

// The key code is forwarded as Java sends it, with no translation on the way.
JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeKeyUp(JNIEnv*, jobject, jint keyCode) {
  engine::hostKeyReleased(keyCode);
}

JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeOnPause(JNIEnv*, jobject) {
  engine::hostPause();
}

JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharRenderer_nativeOnResume(JNIEnv*, jobject) {
  engine::hostResume();
}

}  // extern "C"
