#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Trace.h"

namespace testsupport {

/// Collects trace events while it lives (attached as a trace sink).
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  /// Every event recorded so far, in order.
  std::vector<engine::TraceEvent> events() const;
  /// Events of one kind.
  std::vector<engine::TraceEvent> events(std::string_view kind) const;
  /// The one-line forms, in order.
  std::vector<std::string> lines() const;
  /// Number of events of `kind` whose detail contains `text`.
  size_t count(std::string_view kind, std::string_view text = {}) const;
  /// True when some event of `kind` has a detail containing `text`.
  bool has(std::string_view kind, std::string_view text = {}) const { return count(kind, text) > 0; }
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<engine::TraceEvent> events_;
  int handle_;
};

}  // namespace testsupport
