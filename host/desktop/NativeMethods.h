#pragma once

#include <span>
#include <string>
#include <string_view>

namespace host {

/// One native method of the host's classes, the way the phone host reaches
/// it: by its Java name, with one String argument or none. Each forwards to
/// the game's plain C++ function of the same event (bridge/HostNatives.h).
struct NativeMethod {
  /// The method's name in its Java class ("TalkingEventStartTalking").
  const char* name;
  /// True when it takes one String argument.
  bool takesText;
  /// The game's function: exactly one of the two is set, as `takesText` says.
  void (*withoutText)();
  void (*withText)(const char* text);
};

/// Every native method of the host's classes (AppActivity, PlintharVideoView,
/// AndroidJNI), the four voice events first.
std::span<const NativeMethod> nativeMethods();

/// The method called `name` (exact spelling), or null.
const NativeMethod* findNativeMethod(std::string_view name);

/// Calls `method` as the host does: from a thread of the host's own (started
/// here and joined before this returns), with `text` when the method takes
/// one (ignored otherwise). The natives only write the key-value store, log
/// or post work to the game thread, so the game sees the call from its next
/// frame on. Callable from any thread.
void callNativeFromHostThread(const NativeMethod& method, const std::string& text = {});

}  // namespace host
