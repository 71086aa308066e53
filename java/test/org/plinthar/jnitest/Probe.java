package org.plinthar.jnitest;

/** Test-only natives (tests/jni/JniProbe.cpp) that look into the library the host double runs. */
final class Probe {
  private Probe() {}

  /** Points the engine's writable directory (and so its key-value store) at {@code path}. */
  static native void setWritablePath(String path);
  static native boolean getBool(String key);
  static native void setBool(String key, boolean value);
  static native boolean storeFileExists();
  /** From now on the engine's log lines are collected (as "[tag] message") and kept off stderr. */
  static native void captureLog();
  /** The lines collected since the last call. */
  static native String[] takeLog();
  static native float scalePixels();
  /** Posts every operation of the game's bridges to the game thread. */
  static native void postEveryBridgeCall();
  /** True when calls of a missing method and a missing class were skipped, nothing left pending. */
  static native boolean missingCallsLeaveNothingPending();
  /** Calls demoClass::StopSound {@code times} times on this thread. */
  static native void stopSound(int times);
  /** On a new native thread: the missing calls (true when skipped), then My_LanguageCodeIs(7). */
  static native boolean callFromNewNativeThread();
  /** From now on touches and key releases reaching the game are counted (call on the game thread). */
  static native void countInput();
  static native int touchEvents();
  static native int keyEvents();
}
