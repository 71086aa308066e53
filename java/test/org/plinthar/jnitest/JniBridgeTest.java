package org.plinthar.jnitest;

import java.io.IOException;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;
import org.plinthar.cpp.AppActivity;
import org.plinthar.hostdouble.HostCallLog;
import org.plinthar.lib.PlintharRenderer;
import org.plinthar.lib.PlintharVideoView;

/**
 * Runs the game library under a real JVM through the host double. Arguments: the JNI library, the probe
 * library, the AndroidJNI class's binary name. The calling (main) thread is the render thread, so it is
 * the game thread. Exits with 1 when a check fails.
 */
public final class JniBridgeTest {
  private static final int HOST_THREADS = 8;
  private static final int ROUNDS = 100;
  private static final String ACTIVITY = "org/plinthar/cpp/AppActivity";
  private static final String RETURNS_ACTIVITY = "()Lorg/plinthar/cpp/AppActivity;";
  private static final String TAKES_STRING = "(Ljava/lang/String;)V";

  private static final List<String> failures = new ArrayList<>();
  private static Class<?> androidJni;
  private static String androidJniPath;

  public static void main(String[] args) throws Exception {
    System.load(args[0]);
    System.load(args[1]);
    androidJni = Class.forName(args[2]);
    androidJniPath = args[2].replace('.', '/');
    Path dir = Files.createTempDirectory("babycare-jni");
    try {
      Probe.setWritablePath(dir.toString());
      Probe.captureLog();
      PlintharRenderer.nativeInit(768, 1024);
      Probe.countInput();
      PlintharRenderer.nativeRender();
      Probe.takeLog();

      // First, while the library has not yet met the activity class on any thread.
      aNativeThreadIsAttachedAndDetached();
      everyNativeFromManyThreads();
      mailboxAndLogLines();
      hostCallsReachTheHost();
      missingMethodsAreSkipped();
      aThrowingHostMethodIsClearedAndLogged();
      check(Probe.storeFileExists(), "the store lives in the writable directory given");
    } finally {
      deleteTree(dir);
    }
    if (!failures.isEmpty()) {
      for (String f : failures) System.out.println("FAIL: " + f);
      System.exit(1);
    }
    System.out.println("PASS");
  }

  // Every native of the library at once from several host threads while the game thread renders.
  private static void everyNativeFromManyThreads() throws Exception {
    HostCallLog.clear();
    for (String key : new String[] {"TalkingEventStartTalking", "TalkingEventEndTalking",
             "TalkingEventPlayTalking", "TalkingEventPlayEndedTalking", "VideoCompleteCallBack",
             "Rain_Rain_mout.3gp"}) {
      Probe.setBool(key, false);
    }
    int touchesBefore = Probe.touchEvents();
    int keysBefore = Probe.keyEvents();
    CountDownLatch start = new CountDownLatch(1);
    CountDownLatch done = new CountDownLatch(HOST_THREADS);
    AtomicReference<Throwable> error = new AtomicReference<>();
    for (int t = 0; t < HOST_THREADS; ++t) {
      final int thread = t;
      new Thread(() -> {
        try {
          start.await();
          for (int i = 0; i < ROUNDS; ++i) {
            AppActivity.TalkingEventStartTalking();
            AppActivity.TalkingEventEndTalking();
            AppActivity.TalkingEventPlayTalking();
            AppActivity.TalkingEventPlayEndedTalking();
            AppActivity.downloadVideoSuccess("Rain_Rain_mout.3gp");
            PlintharVideoView.videoCompleteCallBack();
            androidJni("ScaleMyView", String.valueOf(90 + thread));
            androidJni("isAdColonyAdAvailable");
            androidJni("AdColonyVideoShown");
            androidJni("saveShareCallback");
            // Off the game thread these wait for the next frame.
            PlintharRenderer.nativeTouchesBegin(thread, 10, 10);
            PlintharRenderer.nativeTouchesMove(thread, 20, 20);
            PlintharRenderer.nativeTouchesEnd(thread, 20, 20);
            PlintharRenderer.nativeTouchesBegin(thread, 30, 30);
            PlintharRenderer.nativeTouchesCancel(thread, 30, 30);
            PlintharRenderer.nativeKeyUp(6);
          }
        } catch (Throwable e) {
          error.compareAndSet(null, e);
        } finally {
          done.countDown();
        }
      }, "host-" + t).start();
    }
    start.countDown();
    int frames = 0;
    while (done.getCount() > 0) {
      PlintharRenderer.nativeTouchesBegin(99, 384, 512);
      PlintharRenderer.nativeTouchesEnd(99, 384, 512);
      PlintharRenderer.nativeRender();
      ++frames;
    }
    PlintharRenderer.nativeOnPause();
    PlintharRenderer.nativeOnResume();
    PlintharRenderer.nativeRender();
    if (error.get() != null) failures.add("a host thread failed: " + error.get());

    int calls = HOST_THREADS * ROUNDS;
    List<String> log = Arrays.asList(Probe.takeLog());
    for (String line : new String[] {"[AppActivity] TalkingEventStartTalking", "[AppActivity] TalkingEventEndTalking",
             "[AppActivity] TalkingEventPlayTalking", "[AppActivity] TalkingEventPlayEndedTalking",
             "[AppActivity] Rain_Rain_mout.3gp ==> Downloaded", "[AppActivity] VideoName Rain_Rain_mout.3gp",
             "[PlintharVideoView] VideoCompleteCallBack", "[AndroidJNI] Sharing Done"}) {
      checkEquals(count(log, line), calls, "log lines \"" + line + "\"");
    }
    checkEquals((int) log.stream().filter(l -> l.matches("\\[AndroidJNI\\] 9[0-7] View Scale")).count(), calls,
        "\"%d View Scale\" lines");
    for (String key : new String[] {"TalkingEventStartTalking", "TalkingEventEndTalking", "TalkingEventPlayTalking",
             "TalkingEventPlayEndedTalking", "VideoCompleteCallBack", "Rain_Rain_mout.3gp"}) {
      check(Probe.getBool(key), "key " + key + " is set");
    }
    int available = 0;
    int shown = 0;
    for (HostCallLog.Call c : HostCallLog.calls()) {
      if (!c.method.equals("showMessageBox")) continue;
      if (c.arguments.equals(List.of("AdColony ad Available", "AdColony ad Available"))) ++available;
      if (c.arguments.equals(List.of("AdColony Video Compelte", "AdColony Video Compelte"))) ++shown;
    }
    checkEquals(available, calls, "message boxes \"AdColony ad Available\"");
    checkEquals(shown, calls, "message boxes \"AdColony Video Compelte\"");
    checkEquals(Probe.touchEvents() - touchesBefore, calls * 5 + frames * 2, "touch phases reaching the scene");
    checkEquals(Probe.keyEvents() - keysBefore, calls, "key releases reaching the scene");
  }

  private static void mailboxAndLogLines() throws Exception {
    // A flag, not a queue: two events before the reader make one true.
    Probe.setBool("TalkingEventStartTalking", false);
    AppActivity.TalkingEventStartTalking();
    AppActivity.TalkingEventStartTalking();
    check(Probe.getBool("TalkingEventStartTalking"), "the start-talking flag is set");
    Probe.setBool("TalkingEventStartTalking", false);

    Probe.setBool("isRhymesView", false);
    Probe.setBool("isRhymesViewSuccess", false);
    Probe.takeLog();
    AppActivity.downloadVideoSuccess("Incy_Wincy_mout.3gp");
    check(Probe.getBool("Incy_Wincy_mout.3gp"), "the file-name key is set");
    check(!Probe.getBool("isRhymesViewSuccess"), "no success flag while the rhyme list shows");
    checkEquals(tagged("[AppActivity]"),
        List.of("[AppActivity] Incy_Wincy_mout.3gp ==> Downloaded", "[AppActivity] VideoName Incy_Wincy_mout.3gp"),
        "download log lines");
    Probe.setBool("isRhymesView", true);
    AppActivity.downloadVideoSuccess("Old_Mac_Donalds_mout.3gp");
    check(Probe.getBool("Old_Mac_Donalds_mout.3gp") && Probe.getBool("isRhymesViewSuccess"),
        "file-name key and success flag while the rhyme player shows");

    Probe.setBool("isRhymesViewSuccess", false);
    Probe.takeLog();
    AppActivity.downloadVideoSuccess(null);
    check(!Probe.getBool("isRhymesViewSuccess"), "a null name writes nothing");
    checkEquals(tagged("[AppActivity]").size(), 1, "a null name logs one line");
    AppActivity.downloadVideoSuccess("%s%n%x.3gp");
    check(Probe.getBool("%s%n%x.3gp"), "a name with format characters is only a key");
    checkEquals(tagged("[AppActivity]"),
        List.of("[AppActivity] %s%n%x.3gp ==> Downloaded", "[AppActivity] VideoName %s%n%x.3gp"),
        "a name with format characters is logged as it is");

    androidJni("ScaleMyView", "89");
    checkEquals(Probe.scalePixels(), 90.0f, "ScalePixels after \"89\"");
    androidJni("ScaleMyView", (Object) null);
    checkEquals(Probe.scalePixels(), 90.0f, "ScalePixels after a null text");
    androidJni("ScaleMyView", "99999999999");
    checkEquals(tagged("[AndroidJNI]"),
        List.of("[AndroidJNI] 89 View Scale", "[AndroidJNI] ScaleMyView without a text; nothing changes",
            "[AndroidJNI] 2147483647 View Scale"),
        "ScaleMyView log lines");
    PlintharRenderer.nativeRender();

    HostCallLog.clear();
    androidJni("isAdColonyAdAvailable");
    check(Probe.getBool("isAdColonyAdAvailable"), "an available advertisement sets its key");
    androidJni("AdColonyVideoShown");
    check(!Probe.getBool("isAdColonyAdAvailable"), "a shown advertisement clears its key");
    checkEquals(describe(HostCallLog.calls()),
        List.of("org/plinthar/lib/PlintharActivity showMessageBox (Ljava/lang/String;Ljava/lang/String;)V"
                + " [AdColony ad Available, AdColony ad Available]",
            "org/plinthar/lib/PlintharActivity showMessageBox (Ljava/lang/String;Ljava/lang/String;)V"
                + " [AdColony Video Compelte, AdColony Video Compelte]"),
        "advertising message boxes");
    Probe.takeLog();
  }

  private static void hostCallsReachTheHost() {
    HostCallLog.clear();
    Probe.postEveryBridgeCall();
    check(HostCallLog.calls().isEmpty(), "posted calls wait for the game thread");
    PlintharRenderer.nativeRender();
    List<String> expected = new ArrayList<>();
    for (String m : new String[] {"startListening", "stopListnening", "startSound", "stopSound", "askpermission",
             "getInstance", "showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"}) {
      expected.add(ACTIVITY + " " + m + " " + RETURNS_ACTIVITY + " []");
    }
    expected.add(ACTIVITY + " call_multilang " + TAKES_STRING + " [13]");
    expected.add(ACTIVITY + " call_multilang " + TAKES_STRING + " [0]");
    expected.add(androidJniPath + " SaveImageAndroidJNI " + TAKES_STRING + " [Image_Save.png]");
    expected.add(ACTIVITY + " downloadVideoFromURL " + TAKES_STRING + " [Twinkle_Twinkle_mout.3gp]");
    expected.add("org/plinthar/lib/PlintharActivity showInterstitialAd ()V []");
    expected.add("org/plinthar/lib/PlintharGoogleAnalytics setTrackerWithTrackingId " + TAKES_STRING + " ["
        + System.getProperty("babycare.analyticsId") + "]");
    expected.add("org/plinthar/lib/PlintharGoogleAnalytics sendScreen " + TAKES_STRING + " [Quobbleton : MAINSCREEN]");
    List<HostCallLog.Call> calls = HostCallLog.between("begin", "end");
    checkEquals(describe(calls), expected, "host calls");
    check(calls.stream().allMatch(c -> c.thread.equals(Thread.currentThread().getName())),
        "host calls run on the game thread");
    checkEquals(tagged("[GoogleAnalyticsJni]"), List.of("[GoogleAnalyticsJni] called"), "analytics log lines");
  }

  private static void missingMethodsAreSkipped() {
    HostCallLog.clear();
    check(Probe.missingCallsLeaveNothingPending(), "missing method and class are skipped, nothing pending");
    Probe.stopSound(1);
    checkEquals(describe(HostCallLog.calls()), List.of(ACTIVITY + " stopSound " + RETURNS_ACTIVITY + " []"),
        "a call after the missing ones");
    // Many calls inside one native frame: a leaked local reference per call
    // would exceed the frame's capacity, which -Xcheck:jni reports.
    Probe.stopSound(500);
    checkEquals(HostCallLog.calls().size(), 501, "calls in one native frame");
  }

  private static void aThrowingHostMethodIsClearedAndLogged() {
    HostCallLog.clear();
    Probe.takeLog();
    HostCallLog.throwOnceIn("stopSound");
    Probe.stopSound(2);
    checkEquals(HostCallLog.calls().size(), 2, "calls around a throwing host method");
    List<String> log = tagged("[JNI]");
    check(log.size() == 1 && log.get(0).contains("stopSound threw")
            && log.get(0).contains("IllegalStateException"),
        "the throw is logged: " + log);
  }

  private static void aNativeThreadIsAttachedAndDetached() {
    HostCallLog.clear();
    check(Probe.callFromNewNativeThread(), "missing calls on a native thread are skipped");
    List<HostCallLog.Call> calls = HostCallLog.calls();
    check(calls.size() == 1 && calls.get(0).method.equals("call_multilang")
            && calls.get(0).arguments.equals(List.of("7")) && calls.get(0).thread.equals("babycare-native"),
        "a call from a native thread reaches the host: " + describe(calls));
    check(Thread.getAllStackTraces().keySet().stream().noneMatch(t -> t.getName().equals("babycare-native")),
        "the native thread was detached when it ended");
  }

  private static void androidJni(String method, Object... args) throws Exception {
    Class<?>[] types = new Class<?>[args.length];
    Arrays.fill(types, String.class);
    Method m = androidJni.getMethod(method, types);
    m.invoke(null, args);
  }

  // The collected log lines under one tag (taken: the others are dropped).
  private static List<String> tagged(String tag) {
    List<String> out = new ArrayList<>();
    for (String line : Probe.takeLog()) {
      if (line.startsWith(tag + " ")) out.add(line);
    }
    return out;
  }

  private static List<String> describe(List<HostCallLog.Call> calls) {
    List<String> out = new ArrayList<>();
    for (HostCallLog.Call c : calls) out.add(c.toString());
    return out;
  }

  private static int count(List<String> lines, String line) {
    return (int) lines.stream().filter(line::equals).count();
  }

  private static void check(boolean ok, String what) {
    if (!ok) failures.add(what);
  }

  private static void checkEquals(Object actual, Object expected, String what) {
    if (!actual.equals(expected)) failures.add(what + ": expected " + expected + ", got " + actual);
  }

  private static void deleteTree(Path dir) throws IOException {
    try (Stream<Path> paths = Files.walk(dir)) {
      for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
    }
  }
}
