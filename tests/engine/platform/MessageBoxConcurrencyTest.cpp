#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"

namespace {

// Message boxes come from many threads while the handler is swapped: every
// call reaches one handler whole (text and title of the same call), and none
// is lost once a handler is set for good.
TEST(MessageBoxConcurrency, CallsFromManyThreadsWhileTheHandlerChanges) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 500;
  engine::setLogToStderr(false);
  std::atomic<int> handled{0};
  std::atomic<int> mismatched{0};
  auto handler = [&](const std::string& text, const std::string& title) {
    if (text.substr(5) != title.substr(6)) mismatched.fetch_add(1);
    handled.fetch_add(1);
  };
  engine::setMessageBoxHandler(handler);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop.load()) {
      engine::setMessageBoxHandler(nullptr);
      engine::setMessageBoxHandler(handler);
    }
  });
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([t] {
      for (int i = 0; i < kCalls; ++i) {
        std::string id = std::to_string(t) + "/" + std::to_string(i);
        engine::showMessageBox("text " + id, "title " + id);
      }
    });
  }
  for (auto& c : callers) c.join();
  stop = true;
  swapper.join();
  int before = handled.load();
  engine::showMessageBox("text last", "title last");
  EXPECT_EQ(handled.load(), before + 1);
  EXPECT_LE(before, kThreads * kCalls);
  EXPECT_EQ(mismatched.load(), 0);
  engine::setMessageBoxHandler(nullptr);
  engine::setLogToStderr(true);
}

}  // namespace
