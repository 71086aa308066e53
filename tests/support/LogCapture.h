#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

/// Collects log lines while it lives, and keeps them off stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<engine::LogRecord> records() const;
  /// Number of lines whose message contains `text` (any level, any tag).
  size_t count(std::string_view text) const;
  bool has(std::string_view text) const { return count(text) > 0; }
  /// Number of assert-level lines.
  size_t assertCount() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogRecord> records_;
  int handle_;
  bool wasToStderr_;
};

}  // namespace testsupport
