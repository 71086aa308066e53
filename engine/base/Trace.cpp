#include "engine/base/Trace.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/base/Clock.h"

namespace engine {

namespace {

struct TraceState {
  std::mutex mutex;
  std::map<int, TraceSink> sinks;
  int nextHandle = 1;
  std::atomic<int> sinkCount{0};
};

TraceState& state() {
  static TraceState s;
  return s;
}

}  // namespace

std::string TraceEvent::line() const {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f", time);
  std::string out = stamp;
  out += ' ';
  out += kind;
  if (!detail.empty()) {
    out += ' ';
    out += detail;
  }
  return out;
}

bool traceEnabled() {
  return state().sinkCount.load(std::memory_order_relaxed) > 0;
}

void traceEvent(std::string_view kind, std::string_view detail) {
  TraceState& s = state();
  if (!traceEnabled()) return;
  TraceEvent event{Clock::now(), std::string(kind), std::string(detail)};
  std::lock_guard lock(s.mutex);
  for (auto& [handle, sink] : s.sinks) sink(event);
}

int addTraceSink(TraceSink sink) {
  TraceState& s = state();
  std::lock_guard lock(s.mutex);
  int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  s.sinkCount = static_cast<int>(s.sinks.size());
  return handle;
}

void removeTraceSink(int handle) {
  TraceState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(handle);
  s.sinkCount = static_cast<int>(s.sinks.size());
}

std::string traceQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
