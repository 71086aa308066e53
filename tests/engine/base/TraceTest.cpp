#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "support/LogCapture.h"
#include "support/TraceRecorder.h"

namespace {

// Every text reaches the trace with its control characters escaped, so no
// text can break a line or forge one, whether it is quoted or not.
TEST(TraceTest, ControlCharactersInAnyTextAreEscaped) {
  struct Case {
    const char* what;
    std::string kind;
    std::string detail;  // as emitted
    std::string line;    // as the trace writes it, after the time
  };
  const Case cases[] = {
      {"a quoted file name", "video", "PLAYING " + engine::traceQuote("a \"b\" c\\d"),
       "video PLAYING \"a \\\"b\\\" c\\\\d\""},
      {"quoted line breaks, tab and escape", "video",
       "PLAYING " + engine::traceQuote(std::string("x\ny\rz\t\x1b[2J\x7f")),
       "video PLAYING \"x\\ny\\rz\\t\\x1b[2J\\x7f\""},
      {"a quoted NUL", "host", engine::traceQuote(std::string("a\0b", 3)), "host \"a\\x00b\""},
      {"an unquoted detail", "scene", "Level\n0.000 scene Forged", "scene Level\\n0.000 scene Forged"},
  };
  for (const Case& c : cases) {
    testsupport::TraceRecorder trace;
    engine::traceEvent(c.kind, c.detail);
    std::vector<std::string> lines = trace.lines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].substr(lines[0].find(' ') + 1), c.line) << c.what;
  }

  // A log line carries a host-supplied name as it stands: escaped too.
  testsupport::LogCapture log;
  testsupport::TraceRecorder trace;
  engine::logDebug("AppActivity", "%s ==> Downloaded", "clip\r\n0.750 log [AppActivity] \x1b[31mforged.3gp");
  ASSERT_EQ(trace.events("log").size(), 1u);
  EXPECT_EQ(trace.events("log")[0].detail,
            "[AppActivity] clip\\r\\n0.750 log [AppActivity] \\x1b[31mforged.3gp ==> Downloaded");
  // Observers of the log still get the message as it was written.
  EXPECT_EQ(log.records().at(0).message, "clip\r\n0.750 log [AppActivity] \x1b[31mforged.3gp ==> Downloaded");
}

}  // namespace
