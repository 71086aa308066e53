/*
 * Copies trace events to a file or standard output through a sink that captures `this`. The sink
 * must be gone before the file closes, so the destructor calls stop() first; standard output is
 * never closed.
 */
#include "host/headless/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Trace.h"

namespace headless {

TraceWriter::TraceWriter(const std::string& path) {
  if (path.empty()) {
    out_ = stdout;
    return;
  }
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) {
    error_ = "cannot write the trace to " + path + ": " + std::strerror(errno);
    return;
  }
  ownsFile_ = true;
}

TraceWriter::~TraceWriter() {
  stop();
  if (ownsFile_ && out_) std::fclose(out_);
}

// `sink_` is 0 while detached, which makes a second start() harmless.
void TraceWriter::start() {
  if (!out_ || sink_ != 0) return;
  sink_ = engine::addTraceSink([this](const engine::TraceEvent& event) {
    std::string line = event.line();
    line += '\n';
    // Flushed per line so that a run that dies still leaves what it did.
    if (std::fputs(line.c_str(), out_) < 0 || std::fflush(out_) != 0) writeFailed_ = true;
  });
}

// Can be called repeatedly. A write failure is remembered, so later calls still return false.
bool TraceWriter::stop() {
  if (sink_ != 0) {
    engine::removeTraceSink(sink_);
    sink_ = 0;
  }
  if (out_ && std::fflush(out_) != 0) writeFailed_ = true;
  return !writeFailed_;
}

}  // namespace headless
