package org.plinthar.lib;

/** The engine's host-side video view double: its native. */
public class PlintharVideoView {
  public static native void videoCompleteCallBack();
}
