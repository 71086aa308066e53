#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "host/desktop/HostCallPrinter.h"

namespace {

// What the printer writes for a run of host calls (the time stays at 0).
std::string printed(const std::vector<std::string>& calls) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  {
    host::HostCallPrinter printer(out);
    for (const std::string& call : calls) engine::traceEvent(call == "-" ? "scene" : "host", call);
  }
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

// A call made every frame is printed once, then counted, as syslog does.
TEST(HostCallPrinterTest, RepeatedCallsArePrintedOnceAndCounted) {
  struct Case {
    std::vector<std::string> calls;  // "-": another kind of event, not printed
    std::string lines;
  };
  const Case cases[] = {
      {{"a found", "b found"}, "0.000 host a found\n0.000 host b found\n"},
      {{"a found", "a found", "a found", "b found"},
       "0.000 host a found\n0.000 host last call repeated 2 times\n0.000 host b found\n"},
      {{"a found", "-", "a found"}, "0.000 host a found\n0.000 host last call repeated 1 time\n"},
      {{"a found", "b found", "a found"}, "0.000 host a found\n0.000 host b found\n0.000 host a found\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed(c.calls), c.lines) << c.lines;
  }
}

}  // namespace
