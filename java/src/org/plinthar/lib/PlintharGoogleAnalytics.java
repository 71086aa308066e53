package org.plinthar.lib;

import org.plinthar.hostdouble.HostCallLog;

/** The host's analytics class double. */
public class PlintharGoogleAnalytics {
  private static final String CLASS = "org/plinthar/lib/PlintharGoogleAnalytics";

  public static void setTrackerWithTrackingId(String id) {
    HostCallLog.record(CLASS, "setTrackerWithTrackingId", "(Ljava/lang/String;)V", id);
  }

  public static void sendScreen(String name) {
    HostCallLog.record(CLASS, "sendScreen", "(Ljava/lang/String;)V", name);
  }
}
