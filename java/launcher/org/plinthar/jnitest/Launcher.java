package org.plinthar.jnitest;

import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Runs the JNI test the way an app runs: its classes (the host double and the test) come from their own
 * class loader, as an app's do, not from the system class path. A thread the library attaches itself then
 * cannot find them with the system loader, only through the loader the library captured when it was
 * loaded. Arguments: the host double's jar, then the test's arguments.
 */
public final class Launcher {
  private Launcher() {}

  public static void main(String[] args) throws Exception {
    URL jar = Path.of(args[0]).toUri().toURL();
    try (URLClassLoader app = new URLClassLoader("app", new URL[] {jar}, ClassLoader.getPlatformClassLoader())) {
      Thread.currentThread().setContextClassLoader(app);
      Class<?> test = Class.forName("org.plinthar.jnitest.JniBridgeTest", true, app);
      Method main = test.getMethod("main", String[].class);
      main.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
    }
  }
}
