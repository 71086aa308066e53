/*
 * Checks the route from engine code to the host: callHostStatic passes a HostCall to the installed
 * bridge, which looks for a handler, runs it and reports whether there was one. The fixture
 * installs an InProcessHostBridge and records the trace, so tests can compare what the handlers
 * saw with the "host" events. Message boxes are tested as one user of this route.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/InProcessHostBridge.h"
#include "engine/platform/MessageBox.h"
#include "support/TraceRecorder.h"

namespace {

using engine::HostCall;
using engine::InProcessHostBridge;

class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setHostBridge(bridge); }
  // The message box handler and the bridge are global to the engine, so leaving them set would
  // carry this fixture's objects into later tests.
  void TearDown() override {
    engine::setMessageBoxHandler(nullptr);
    engine::setHostBridge(nullptr);
  }
  std::vector<std::string> hostTrace() const {
    std::vector<std::string> details;
    for (const auto& e : trace.events("host")) details.push_back(e.detail);
    return details;
  }

  std::shared_ptr<InProcessHostBridge> bridge = std::make_shared<InProcessHostBridge>();
  testsupport::TraceRecorder trace;
};

TEST_F(HostBridgeTest, HandlersAreKeyedByClassAndMethodAndEveryCallIsTracedOnce) {
  std::vector<std::string> seen;
  bridge->setHandler("a/B", "run", [&](const HostCall& call) { seen.push_back(call.signature); });

  EXPECT_TRUE(engine::callHostStatic({"a/B", "run", "()V", {}}));
  EXPECT_TRUE(engine::callHostStatic({"a/B", "run", "(I)V", {7}}));  // the signature is not part of the key
  EXPECT_FALSE(engine::callHostStatic({"a/B", "walk", "()V", {}}));
  EXPECT_FALSE(engine::callHostStatic({"a/C", "run", "()V", {}}));
  // A null handler removes the entry, so the next call counts as missing instead of running an
  // empty function.
  bridge->setHandler("a/B", "run", nullptr);
  EXPECT_FALSE(engine::callHostStatic({"a/B", "run", "()V", {}}));

  EXPECT_EQ(seen, (std::vector<std::string>{"()V", "(I)V"}));
  EXPECT_EQ(hostTrace(),
            (std::vector<std::string>{"a/B run ()V found", "a/B run (I)V 7 found", "a/B walk ()V missing",
                                      "a/C run ()V missing", "a/B run ()V missing"}));
}

TEST(HostBridgeTraceDetail, ArgumentsAreWrittenByKind) {
  struct Case {
    HostCall call;
    bool found;
    const char* detail;
  };
  // Strings are quoted and their inner quotes escaped, while numbers and booleans are written
  // bare. An empty string thus still shows as "" and cannot be mistaken for a missing argument.
  const Case cases[] = {
      {{"p/Q", "m", "()V", {}}, true, "p/Q m ()V found"},
      {{"p/Q", "m", "(Ljava/lang/String;)V", {std::string("a \"b\" c")}},
       false,
       "p/Q m (Ljava/lang/String;)V \"a \\\"b\\\" c\" missing"},
      {{"p/Q", "m", "(IZZ)V", {-3, true, false}}, true, "p/Q m (IZZ)V -3 true false found"},
      {{"p/Q", "m", "(Ljava/lang/String;I)V", {std::string(), 0}},
       true,
       "p/Q m (Ljava/lang/String;I)V \"\" 0 found"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::HostBridge::traceDetail(c.call, c.found), c.detail);
  }
}

TEST_F(HostBridgeTest, TheDefaultBridgeSkipsEverythingAndAnInstalledOneIsUsedUntilReset) {
  engine::setHostBridge(nullptr);
  // The handler is set while its bridge is not installed, so the first call goes to the default
  // bridge and misses, though it is still traced.
  bridge->setHandler("a/B", "run", [](const HostCall&) {});
  EXPECT_FALSE(engine::callHostStatic({"a/B", "run", "()V", {}}));
  engine::setHostBridge(bridge);
  EXPECT_EQ(engine::currentHostBridge(), bridge);
  EXPECT_TRUE(engine::callHostStatic({"a/B", "run", "()V", {}}));
  engine::setHostBridge(nullptr);
  // Resetting with null brings the default bridge back, so there is still a bridge to call.
  EXPECT_NE(engine::currentHostBridge(), nullptr);
  EXPECT_FALSE(engine::callHostStatic({"a/B", "run", "()V", {}}));
  EXPECT_EQ(hostTrace(),
            (std::vector<std::string>{"a/B run ()V missing", "a/B run ()V found", "a/B run ()V missing"}));
}

TEST_F(HostBridgeTest, AHandlerMayCallTheBridgeAndChangeTheTable) {
  int inner = 0;
  bridge->setHandler("a/B", "inner", [&](const HostCall&) { ++inner; });
  // The outer handler calls back into the bridge and then removes its own entry. A bridge that
  // held a non-recursive lock during the call would hang here, and one that ran the function in
  // place in its table would destroy the lambda while it runs.
  bridge->setHandler("a/B", "outer", [&](const HostCall&) {
    engine::callHostStatic({"a/B", "inner", "()V", {}});
    bridge->setHandler("a/B", "outer", nullptr);  // the running handler stays alive
  });
  EXPECT_TRUE(engine::callHostStatic({"a/B", "outer", "()V", {}}));
  EXPECT_FALSE(engine::callHostStatic({"a/B", "outer", "()V", {}}));
  EXPECT_EQ(inner, 1);
}

TEST_F(HostBridgeTest, MessageBoxesBecomeTheHostCallTextThenTitle) {
  std::vector<engine::HostValue> arguments;
  bridge->setHandler(engine::kMessageBoxClass, engine::kMessageBoxMethod,
                     [&](const HostCall& call) { arguments = call.arguments; });
  engine::routeMessageBoxesToHost();
  engine::showMessageBox("the text", "the title");
  // Both arguments are strings, so a swapped text and title would still fit the signature; only
  // comparing the values shows the order.
  EXPECT_EQ(arguments, (std::vector<engine::HostValue>{std::string("the text"), std::string("the title")}));
  EXPECT_EQ(hostTrace(), std::vector<std::string>{"org/plinthar/lib/PlintharActivity showMessageBox "
                                                  "(Ljava/lang/String;Ljava/lang/String;)V \"the text\" "
                                                  "\"the title\" found"});
}

}  // namespace
