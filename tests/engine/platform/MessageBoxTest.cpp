/*
 * Checks that showMessageBox logs the box, traces it and calls the handler on the calling thread.
 * The box is shown from a second thread, whose id is compared with the one the handler noted.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/MessageBox.h"
#include "support/LogCapture.h"
#include "support/TraceRecorder.h"

namespace {

TEST(MessageBox, LogsTracesAndReachesTheHandlerOnTheCallingThread) {
  testsupport::LogCapture log;
  testsupport::TraceRecorder trace;
  std::vector<std::pair<std::string, std::string>> shown;
  std::thread::id handlerThread;
  engine::setMessageBoxHandler([&](const std::string& text, const std::string& title) {
    shown.emplace_back(text, title);
    handlerThread = std::this_thread::get_id();
  });
  std::thread caller([] { engine::showMessageBox("No \"network\"", "Oops"); });
  // The id has to be taken before join, after which get_id() no longer names the thread.
  std::thread::id callerThread = caller.get_id();
  caller.join();
  EXPECT_EQ(handlerThread, callerThread);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"No \"network\"", "Oops"}}));
  EXPECT_TRUE(log.has("Oops: No \"network\""));
  ASSERT_EQ(trace.events("message").size(), 1u);
  EXPECT_EQ(trace.events("message")[0].detail, "title=\"Oops\" text=\"No \\\"network\\\"\"");

  // Without a handler the box is still traced, so the events reach two while shown stays at one.
  engine::setMessageBoxHandler(nullptr);
  engine::showMessageBox("still logged", "t");
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(trace.events("message").size(), 2u);
}

}  // namespace
