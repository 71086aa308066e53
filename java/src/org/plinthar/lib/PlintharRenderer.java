package org.plinthar.lib;

/**
 * The engine's host-side renderer: the natives a host drives the library with. The thread that calls
 * nativeInit is the game thread; nativeRender must run on it, and the host sends its touches, keys, pause
 * and resume on it too (from elsewhere they wait for the next frame). Touch points are in view pixels
 * (origin top left); nativeKeyUp takes the engine's key codes (back = 6).
 */
public class PlintharRenderer {
  public static native void nativeInit(int width, int height);
  public static native void nativeRender();
  public static native void nativeTouchesBegin(int id, float x, float y);
  public static native void nativeTouchesMove(int id, float x, float y);
  public static native void nativeTouchesEnd(int id, float x, float y);
  public static native void nativeTouchesCancel(int id, float x, float y);
  public static native void nativeKeyUp(int keyCode);
  public static native void nativeOnPause();
  public static native void nativeOnResume();
}
