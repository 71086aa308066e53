# The host double's Java sources (relative to java/), and the template of the
# AndroidJNI class, whose package is the build setting BABYCARE_JNI_PACKAGE.
set(HOST_DOUBLE_SOURCES
  src/org/plinthar/cpp/AppActivity.java
  src/org/plinthar/hostdouble/HostCallLog.java
  src/org/plinthar/lib/PlintharActivity.java
  src/org/plinthar/lib/PlintharGoogleAnalytics.java
  src/org/plinthar/lib/PlintharRenderer.java
  src/org/plinthar/lib/PlintharVideoView.java
)
set(HOST_DOUBLE_ANDROIDJNI_TEMPLATE templates/AndroidJNI.java.in)
# The JVM test's own classes, and its launcher (the one class on the system class path).
set(HOST_DOUBLE_TEST_SOURCES
  test/org/plinthar/jnitest/JniBridgeTest.java
  test/org/plinthar/jnitest/Probe.java
)
set(HOST_DOUBLE_LAUNCHER_SOURCES
  launcher/org/plinthar/jnitest/Launcher.java
)
