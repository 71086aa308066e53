#pragma once

#include <cstdio>
#include <string>

namespace headless {

/// Prints the trace: while started, every trace event becomes one line
/// "<time> <kind> <detail>" (engine::TraceEvent::line) in a file or on
/// standard output, written as it happens (events from host threads too:
/// the trace serialises its sinks). The README's "Trace format" lists the
/// kinds and their details.
class TraceWriter final {
 public:
  /// Opens `path` for writing (replacing it); an empty path writes to
  /// standard output. Check `isOpen`.
  explicit TraceWriter(const std::string& path);
  /// Stops and closes the file.
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// False when the file could not be opened (`error` says why).
  bool isOpen() const { return out_ != nullptr; }
  const std::string& error() const { return error_; }

  /// Attaches the writer to the trace (once; later calls do nothing).
  void start();
  /// Detaches it and flushes what was written. Returns false when a line
  /// could not be written (a full disk, a closed pipe).
  bool stop();

 private:
  std::FILE* out_ = nullptr;
  bool ownsFile_ = false;
  int sink_ = 0;
  bool writeFailed_ = false;
  std::string error_;
};

}  // namespace headless
