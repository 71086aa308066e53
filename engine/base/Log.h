#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// Log channels: debug lines are the game's and engine's ordinary output;
/// assert lines report a broken precondition that was survived (bad input,
/// misuse), never a crash.
enum class LogLevel { Debug, Assert };

/// One log line as handed to observers.
struct LogRecord {
  LogLevel level;
  std::string tag;
  std::string message;
};

using LogObserver = std::function<void(const LogRecord&)>;

/// Writes a printf-formatted debug line under `tag`. Safe from any thread.
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Writes a printf-formatted assert line under `tag`. Safe from any thread.
void logAssert(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Writes an already formatted line (no format interpretation of `message`).
void logLine(LogLevel level, const char* tag, const std::string& message);

/// Adds an observer that sees every line (on the thread that logs it) and
/// returns a handle for `removeLogObserver`. Observers run under the log's
/// lock: they must not log themselves.
int addLogObserver(LogObserver observer);
void removeLogObserver(int handle);

/// Turns the default stderr output on or off (observers see lines either way).
void setLogToStderr(bool enabled);
bool isLogToStderr();

}  // namespace engine
