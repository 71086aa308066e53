#pragma once

// The game's bridge to its host: every request the game makes of the host
// activity is one static function here, which calls one static host method
// through the engine's host bridge (engine/platform/HostBridge.h). No result
// is used; a host that lacks the method is skipped. Called on the game thread.
class demoClass final {
 public:
  demoClass() = delete;

  /// The host starts listening for the child's voice (AppActivity.startListening).
  static void StartAnimation();
  /// The host stops listening (AppActivity.stopListnening).
  static void StopAnimation();
  /// The host's own sound plays again (AppActivity.startSound).
  static void StartSound();
  /// The host's own sound stops (AppActivity.stopSound).
  static void StopSound();
  /// The host asks for the permissions it needs (AppActivity.askpermission).
  static void askpermission();
  /// The back key on the main screen (AppActivity.getInstance).
  static void getInstance();
  /// Shows or hides the host's promotion button (AppActivity.showMore, hideMore).
  static void QVOPromotion_ShowMoreButton();
  static void QVOPromotion_HideMoreButton();
  /// Allows (true) or forbids the host's home-screen popup
  /// (AppActivity.mainScreenTrue, mainScreenFalse).
  static void QVOPromotion_ShowHomeScreenPopup(bool show);
  /// Tells the host the language number, as decimal text (AppActivity.call_multilang).
  static void My_LanguageCodeIs(int id);
  /// Asks the host to share "Image_Save.png" (AndroidJNI.SaveImageAndroidJNI).
  static void Open_Share_Sheet();
  /// Asks the host to download a rhyme video; forwards to the application
  /// object's DownloadVideoFromURL.
  static void DownloadVideo(const char* name);
  /// Asks the host for a full-screen advertisement; forwards to the
  /// application object's ShowFullScreenAd.
  static void ShowFullScreenAd();

  /// Empty on this platform: no host call, no effect.
  static void showRhymesButton() {}
  static void hideRhymesButton() {}
  static void showNextButton() {}
  static void hideNextButton() {}
  static void showPrevButton() {}
  static void hidePrevButton() {}
  static void showReplayButton() {}
  static void hideReplayButton() {}
  static void initAudio() {}
  static void recordAudio() {}
  static void playAudio() {}
  static void stopAudio() {}
  static void ResetRecording() {}

  /// The scene vertical scale, with the current ScalePixels: the running
  /// scene (anchored at its top centre) scales in 0.5 s from full height to
  /// ScalePixels / 100 (at least 0.01), stored in "Scale_Ratio"; nothing when
  /// it already has exactly that scale, or when no scene runs.
  static void ScaleMyView_Global();
  /// The same with the given ScalePixels value (what ScaleMyView computed).
  static void ScaleMyView_Global(float scalePixels);
};
