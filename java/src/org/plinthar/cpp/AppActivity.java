package org.plinthar.cpp;

import org.plinthar.hostdouble.HostCallLog;

/** The host activity double: the static methods the game calls, and the activity's natives. */
public class AppActivity {
  private static final String CLASS = "org/plinthar/cpp/AppActivity";
  private static final String RETURNS_ACTIVITY = "()Lorg/plinthar/cpp/AppActivity;";
  private static final AppActivity instance = new AppActivity();

  private static AppActivity recorded(String method) {
    HostCallLog.record(CLASS, method, RETURNS_ACTIVITY);
    return instance;
  }

  public static AppActivity startSound() { return recorded("startSound"); }
  public static AppActivity stopSound() { return recorded("stopSound"); }
  public static AppActivity startListening() { return recorded("startListening"); }
  public static AppActivity stopListnening() { return recorded("stopListnening"); }
  public static AppActivity askpermission() { return recorded("askpermission"); }
  public static AppActivity getInstance() { return recorded("getInstance"); }
  public static AppActivity showMore() { return recorded("showMore"); }
  public static AppActivity hideMore() { return recorded("hideMore"); }
  public static AppActivity mainScreenTrue() { return recorded("mainScreenTrue"); }
  public static AppActivity mainScreenFalse() { return recorded("mainScreenFalse"); }

  public static void call_multilang(String language) {
    HostCallLog.record(CLASS, "call_multilang", "(Ljava/lang/String;)V", language);
  }

  public static void downloadVideoFromURL(String fileName) {
    HostCallLog.record(CLASS, "downloadVideoFromURL", "(Ljava/lang/String;)V", fileName);
  }

  public static native void TalkingEventStartTalking();
  public static native void TalkingEventEndTalking();
  public static native void TalkingEventPlayTalking();
  public static native void TalkingEventPlayEndedTalking();
  public static native void downloadVideoSuccess(String fileName);
}
