package org.plinthar.hostdouble;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The calls the game made of the host double, in order, from any thread. Each host method records its
 * class path, name, JNI signature and arguments before it does anything else.
 */
public final class HostCallLog {
  /** One recorded call. */
  public static final class Call {
    public final String classPath;
    public final String method;
    public final String signature;
    public final List<String> arguments;
    public final String thread;

    Call(String classPath, String method, String signature, String[] arguments) {
      this.classPath = classPath;
      this.method = method;
      this.signature = signature;
      this.arguments = List.copyOf(Arrays.asList(arguments));
      this.thread = Thread.currentThread().getName();
    }

    /** "class method signature [arguments]". */
    @Override
    public String toString() {
      return classPath + " " + method + " " + signature + " " + arguments;
    }
  }

  private static final List<Call> calls = new ArrayList<>();
  private static String throwingMethod;

  private HostCallLog() {}

  /** Records a call; throws when the test asked this method to throw once. */
  public static void record(String classPath, String method, String signature, String... arguments) {
    boolean fail;
    synchronized (HostCallLog.class) {
      calls.add(new Call(classPath, method, signature, arguments));
      fail = method.equals(throwingMethod);
      if (fail) throwingMethod = null;
    }
    if (fail) throw new IllegalStateException("host double: " + method + " told to throw");
  }

  /** A host method tests call to mark where a batch of calls begins and ends. */
  public static void mark(String name) {
    record("org/plinthar/hostdouble/HostCallLog", "mark", "(Ljava/lang/String;)V", name);
  }

  /** The calls between the marks {@code begin} and {@code end} (empty when they are missing). */
  public static synchronized List<Call> between(String begin, String end) {
    int from = -1;
    for (int i = 0; i < calls.size(); ++i) {
      Call c = calls.get(i);
      if (!c.method.equals("mark")) continue;
      if (c.arguments.get(0).equals(begin)) from = i + 1;
      if (c.arguments.get(0).equals(end) && from >= 0) return new ArrayList<>(calls.subList(from, i));
    }
    return new ArrayList<>();
  }

  /** The next call of {@code method} throws an IllegalStateException after it was recorded. */
  public static synchronized void throwOnceIn(String method) {
    throwingMethod = method;
  }

  /** A copy of every call so far. */
  public static synchronized List<Call> calls() {
    return new ArrayList<>(calls);
  }

  /** Forgets the recorded calls. */
  public static synchronized void clear() {
    calls.clear();
  }
}
