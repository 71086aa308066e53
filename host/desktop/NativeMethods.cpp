#include "host/desktop/NativeMethods.h"

#include <thread>

#include "bridge/HostNatives.h"

namespace host {

namespace {

constexpr NativeMethod kNativeMethods[] = {
    {"TalkingEventStartTalking", false, native_TalkingEventStartTalking, nullptr},
    {"TalkingEventEndTalking", false, native_TalkingEventEndTalking, nullptr},
    {"TalkingEventPlayTalking", false, native_TalkingEventPlayTalking, nullptr},
    {"TalkingEventPlayEndedTalking", false, native_TalkingEventPlayEndedTalking, nullptr},
    {"downloadVideoSuccess", true, nullptr, native_downloadVideoSuccess},
    {"videoCompleteCallBack", false, native_videoCompleteCallBack, nullptr},
    {"ScaleMyView", true, nullptr, native_ScaleMyView},
    {"isAdColonyAdAvailable", false, native_isAdColonyAdAvailable, nullptr},
    {"AdColonyVideoShown", false, native_AdColonyVideoShown, nullptr},
    {"saveShareCallback", false, native_saveShareCallback, nullptr},
};

}  // namespace

std::span<const NativeMethod> nativeMethods() {
  return kNativeMethods;
}

const NativeMethod* findNativeMethod(std::string_view name) {
  for (const NativeMethod& method : kNativeMethods) {
    if (name == method.name) return &method;
  }
  return nullptr;
}

void callNativeFromHostThread(const NativeMethod& method, const std::string& text) {
  std::thread hostThread([&method, &text] {
    if (method.takesText) {
      method.withText(text.c_str());
    } else {
      method.withoutText();
    }
  });
  hostThread.join();
}

}  // namespace host
