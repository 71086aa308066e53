/*
 * Stamps events with the game clock and passes them to the attached sinks in handle order. Sinks
 * live in a map under a mutex, and an atomic copy of their number lets traceEvent() return early
 * without locking when nobody listens. Text is escaped before the lock is taken, and traceQuote()
 * shares the same escaping for control characters.
 */
#include "engine/base/Trace.h"

#include <algorithm>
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

bool isControl(char c) {
  // Plain char may be signed: a UTF-8 byte such as 0xC3 would then compare as -61, below 0x20, and
  // be escaped by mistake.
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// Appends `c`, a control character as \n, \r, \t or \xNN.
void appendEscaped(std::string& out, char c) {
  if (!isControl(c)) {
    out += c;
    return;
  }
  switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      out += hex;
    }
  }
}

// Unquoted texts (log messages, names) reach the trace as they stand; no
// control character of theirs may break or forge a line.
std::string escapeControls(std::string_view detail) {
  std::string out;
  out.reserve(detail.size() + 8);
  for (char c : detail) appendEscaped(out, c);
  return out;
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
  // This check takes no lock, so the last sink may go before the lock below is held; the loop then
  // finds an empty map.
  if (!traceEnabled()) return;
  bool clean = std::none_of(detail.begin(), detail.end(), isControl);
  TraceEvent event{Clock::now(), std::string(kind), clean ? std::string(detail) : escapeControls(detail)};
  std::lock_guard lock(s.mutex);
  for (auto& [handle, sink] : s.sinks) sink(event);
}

int addTraceSink(TraceSink sink) {
  TraceState& s = state();
  std::lock_guard lock(s.mutex);
  int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  // Set under the mutex together with the map, so the count follows every change to the sinks.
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
    // Only the backslash is added here; appendEscaped() then adds the character itself, so a"b
    // becomes "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    appendEscaped(out, c);
  }
  out += '"';
  return out;
}

}  // namespace engine
