#pragma once

#include <string>

// The game's analytics bridge: the host's analytics class
// PlintharGoogleAnalytics, reached through the engine's host bridge. Writes
// its own log lines under the tag "GoogleAnalyticsJni". Called on the game thread.
class GoogleAnalytics final {
 public:
  GoogleAnalytics() = delete;

  /// Starts the tracker with the analytics property identifier (at launch).
  /// Logs "Failed to find static method of setTrackerWithTrackingId" when
  /// the host lacks the method.
  static void setTrackerWithTrackingId(const std::string& id);
  /// Sends one screen view: logs "called", then calls the host; logs "Failed
  /// to find static method of sendScreen" when the host lacks the method.
  static void sendScreen(const std::string& name);

  /// The screen names sent by the screens that report a view.
  static constexpr const char* kScreenMain = "Quobbleton : MAINSCREEN";
  static constexpr const char* kScreenLoading = "Quobbleton : LoadingScreen";
  static constexpr const char* kScreenLevel = "Quobbleton : LEVESCREEN";
  static constexpr const char* kScreenBathView = "Quobbleton : BathView";
  static constexpr const char* kScreenBathPlayarea = "Quobbleton : BathPlayarea";
  static constexpr const char* kScreenBedView = "Quobbleton : Bed_View";
  static constexpr const char* kScreenDiperView = "Quobbleton : Diper_View";
  static constexpr const char* kScreenToyView = "Quobbleton : ToyView";
  static constexpr const char* kScreenRhymesView = "Quobbleton : RhymesView";
};
