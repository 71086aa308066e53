package org.plinthar.lib;

import org.plinthar.hostdouble.HostCallLog;

/** The engine's host-side activity double: advertisement and message boxes. */
public class PlintharActivity {
  private static final String CLASS = "org/plinthar/lib/PlintharActivity";

  public static void showInterstitialAd() {
    HostCallLog.record(CLASS, "showInterstitialAd", "()V");
  }

  public static void showMessageBox(String text, String title) {
    HostCallLog.record(CLASS, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", text, title);
  }
}
