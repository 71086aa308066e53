// The JNI native of the engine's host-side video view class
// org.plinthar.lib.PlintharVideoView; forwards at once to HostNatives.h.

#include <jni.h>

#include "bridge/HostNatives.h"

extern "C" JNIEXPORT void JNICALL Java_org_plinthar_lib_PlintharVideoView_videoCompleteCallBack(JNIEnv*,
                                                                                                jobject) {
  native_videoCompleteCallBack();
}
