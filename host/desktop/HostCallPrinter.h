#pragma once

#include <cstdio>
#include <string>

namespace host {

/// Prints every call the game makes to the host, as the bridge traces it
/// ("<time> host <detail>"), for a person watching the desktop player. A
/// call repeated with the same detail is printed once; the repeats are
/// counted and, when another call comes (or the printer goes), told in one
/// line "<time> host last call repeated N times", as syslog does. (The
/// trace itself keeps every call.)
class HostCallPrinter final {
 public:
  /// Attaches to the trace; lines go to `out`.
  explicit HostCallPrinter(std::FILE* out);
  /// Tells the repeats still counted and detaches.
  ~HostCallPrinter();
  HostCallPrinter(const HostCallPrinter&) = delete;
  HostCallPrinter& operator=(const HostCallPrinter&) = delete;

 private:
  void print(double time, const std::string& kind, const std::string& detail);
  void tellRepeats();

  std::FILE* out_;
  int sink_ = 0;
  // Touched only by the sink (which the trace serialises) and after it is gone.
  std::string last_;
  double lastTime_ = 0;
  int repeats_ = 0;
};

}  // namespace host
