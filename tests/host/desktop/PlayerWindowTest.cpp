// The desktop player in a real window, on an X server of its own (Xvfb):
// driven with the mouse and the keyboard through xdotool, looked at through
// Xlib. Skipped, saying so, only where Xvfb cannot start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// A child process; ended and reaped if the test leaves it running (asked
// first, so an X server removes its socket and lock).
struct Child {
  pid_t pid = 0;
  ~Child() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (wait(5s) == -1 && pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // Its exit status once it has ended within `limit`; -1 if it has not (or died of a signal).
  int wait(std::chrono::milliseconds limit) {
    int status = 0;
    bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) return -1;
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Starts `args` (looked up on PATH) with `env` added to this environment
// and standard output and error going to `out` (when given).
pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& out = {},
            int keepFd = -1) {
  std::vector<std::string> environment(env);
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (!out.empty()) {
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
  }
  (void)keepFd;  // inherited as it is: pipes are made without close-on-exec
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

class PlayerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    server.pid = spawn(
        {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "768x1072x24", "-nolisten", "tcp"},
        {}, dir.file("xvfb.log"), ready[1]);
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c;
    while (server.pid > 0 && poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(ready[0]);
    if (number.empty()) {
      GTEST_SKIP() << "Xvfb cannot start here ("
                   << (server.pid > 0 ? slurp(dir.file("xvfb.log")) : "not found")
                   << "); the player's window is not tested";
    }
    display = ":" + number;
    x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr) << "Xvfb started on " << display << " but cannot be reached";
  }
  void TearDown() override {
    if (x) XCloseDisplay(x);
  }

  // Starts the player on the test's display, writing its trace.
  void startPlayer(const std::string& store, const std::string& trace, const std::string& out) {
    player.pid = spawn({BABYCARE_PLAYER, "--store", store, "--trace", trace, "--lang", "en"},
                       {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                        std::string("LSAN_OPTIONS=suppressions=") + PLAYER_LEAK_SUPPRESSIONS},
                       out);
    ASSERT_GT(player.pid, 0);
  }
  // Runs xdotool with `args` on the display; its standard output.
  std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    Child tool{spawn(all, {"DISPLAY=" + display}, dir.file("xdotool.txt"))};
    tool.wait(10s);
    return slurp(dir.file("xdotool.txt"));
  }
  // The player's window, or 0.
  Window findWindow() {
    std::string id;
    waitFor(
        [&] {
          id = xdotool({"search", "--name", "^babycare$"});
          return !id.empty();
        },
        20s);
    return id.empty() ? 0 : std::stoul(id);
  }
  // The number of distinct colours in the window's picture, on a grid.
  size_t colours(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes)) return 0;
    XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    std::set<unsigned long> seen;
    for (int py = 0; py < attributes.height; py += 8) {
      for (int px = 0; px < attributes.width; px += 8) seen.insert(XGetPixel(image, px, py));
    }
    XDestroyImage(image);
    return seen.size();
  }
  // Asks the window to close, as a window manager's close button does.
  void closeWindow(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &event);
    XFlush(x);
  }
  // The store the player left: whole (closed, nothing pending) and holding the launch's settings.
  void expectConsistentStore(const std::string& store) {
    EXPECT_FALSE(std::filesystem::exists(store + "/" + engine::KeyValueStore::kFileName + "-wal"));
    std::unique_ptr<engine::KeyValueStore> kept = engine::KeyValueStore::open(store);
    EXPECT_TRUE(kept->isPersistent());
    EXPECT_EQ(kept->getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_GE(kept->getIntegerForKey("SpineResetData"), 1001);  // the main screen's baby and more
  }

  testsupport::TempDir dir;
  Child server;
  Child player;
  std::string display;
  Display* x = nullptr;
};

TEST_F(PlayerWindowTest, PlaysWithMouseAndKeysShowsAPictureAndClosesCleanly) {
  std::string store = dir.file("store"), trace = dir.file("trace.txt"), out = dir.file("out.txt");
  startPlayer(store, trace, out);
  Window window = findWindow();
  ASSERT_NE(window, 0u) << slurp(out);
  ASSERT_TRUE(waitFor([&] { return slurp(trace).find(" scene Main_Screen_New") != std::string::npos; }, 30s));

  // The play button, at (385, 318.4) of the design frame, y up; the window
  // shows the frame at its own size. The main screen takes touches 4.5 s
  // after it starts: click until the loading screen comes.
  std::string id = std::to_string(window);
  bool played = waitFor(
      [&] {
        xdotool({"mousemove", "--window", id, "385", "706", "click", "1"});
        return slurp(trace).find(" scene LoadingScreen") != std::string::npos;
      },
      30s);
  ASSERT_TRUE(played) << "the click on play did not reach the game";
  ASSERT_TRUE(waitFor([&] { return slurp(trace).find(" scene Level_New") != std::string::npos; }, 30s));
  EXPECT_GT(colours(window), 16u) << "the window shows no picture";

  // Escape is the back key: the activity-select screen goes back to the main screen.
  auto backHome = [&] {
    std::string text = slurp(trace);
    return text.find(" scene Main_Screen_New", text.find(" scene Level_New")) != std::string::npos;
  };
  bool back = waitFor(
      [&] {
        xdotool({"windowfocus", id, "key", "Escape"});
        return backHome();
      },
      30s);
  EXPECT_TRUE(back) << "Escape did not take the game back";

  closeWindow(window);
  EXPECT_EQ(player.wait(30s), 0) << slurp(out);
  expectConsistentStore(store);

  // The activity-select screen stops the host's listening every frame: the
  // trace keeps each call, the printed calls count the repeats.
  std::string printed = slurp(out), traced = slurp(trace);
  const std::string call = "stopListnening ()Lorg/plinthar/cpp/AppActivity; found";
  EXPECT_GT(count(traced, call), 30u);
  EXPECT_LT(count(printed, call), count(traced, call) / 4);
  EXPECT_NE(printed.find("host last call repeated"), std::string::npos) << printed;
}

TEST_F(PlayerWindowTest, EndsCleanlyOnSigterm) {
  std::string store = dir.file("store"), trace = dir.file("trace.txt"), out = dir.file("out.txt");
  startPlayer(store, trace, out);
  ASSERT_NE(findWindow(), 0u) << slurp(out);
  ASSERT_TRUE(waitFor([&] { return slurp(trace).find(" scene Main_Screen_New") != std::string::npos; }, 30s));
  ASSERT_EQ(kill(player.pid, SIGTERM), 0);
  EXPECT_EQ(player.wait(30s), 143) << slurp(out);
  EXPECT_NE(slurp(out).find("interrupted by SIGTERM"), std::string::npos);
  expectConsistentStore(store);
}

}  // namespace
