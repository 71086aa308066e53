/*
 * Formats log lines and hands each one to stderr if enabled, then to the observers by ascending
 * handle, then to the trace if a sink is attached. The printf-style calls format first, outside
 * the lock, and then share logLine(), which holds one mutex for the whole delivery, so lines from
 * different threads do not interleave. The trace's own lock is taken inside that one.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Trace.h"

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogObserver> observers;
  int nextHandle = 1;
  bool toStderr = true;
};

LogState& state() {
  static LogState s;
  return s;
}

// Formats in two passes. The first only measures, on a copy, because vsnprintf uses up the va_list
// it is given. "%d" with 42 measures 2, so the string gets 2 characters and the second pass writes
// 3 bytes, the last being the terminator.
std::string formatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return format;
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

}  // namespace

void logLine(LogLevel level, const char* tag, const std::string& message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  LogRecord record{level, tag ? tag : "", message};
  if (s.toStderr) {
    std::fprintf(stderr, "%s[%s] %s\n", level == LogLevel::Assert ? "ASSERT " : "", record.tag.c_str(),
                 message.c_str());
  }
  for (auto& [handle, observer] : s.observers) observer(record);
  if (traceEnabled()) {
    traceEvent("log", (level == LogLevel::Assert ? "assert [" : "[") + record.tag + "] " + message);
  }
}

void logDebug(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Debug, tag, message);
}

void logAssert(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = formatV(format, args);
  va_end(args);
  logLine(LogLevel::Assert, tag, message);
}

int addLogObserver(LogObserver observer) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Handles count up from 1 and are not reused, so removing a stale one erases nothing.
  int handle = s.nextHandle++;
  s.observers.emplace(handle, std::move(observer));
  return handle;
}

void removeLogObserver(int handle) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.observers.erase(handle);
}

void setLogToStderr(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

bool isLogToStderr() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.toStderr;
}

}  // namespace engine
