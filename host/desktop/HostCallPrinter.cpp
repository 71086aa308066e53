/*
 * Listens to the engine's trace and prints its "host" events, folding runs of equal details into a
 * count. The count is written out before the next different call, or at destruction.
 */
#include "host/desktop/HostCallPrinter.h"

#include "engine/base/Trace.h"

namespace host {

HostCallPrinter::HostCallPrinter(std::FILE* out) : out_(out) {
  sink_ = engine::addTraceSink([this](const engine::TraceEvent& event) {
    if (event.kind == "host") print(event.time, event.kind, event.detail);
  });
}

HostCallPrinter::~HostCallPrinter() {
  // Detaching comes first, so that no new event changes the count while the last repeats are told.
  engine::removeTraceSink(sink_);
  tellRepeats();
  std::fflush(out_);
}

void HostCallPrinter::print(double time, const std::string& kind, const std::string& detail) {
  // An empty last_ also means nothing was printed yet, so empty details are not folded.
  if (detail == last_ && !last_.empty()) {
    ++repeats_;
    lastTime_ = time;
    return;
  }
  tellRepeats();
  std::fprintf(out_, "%s\n", engine::TraceEvent{time, kind, detail}.line().c_str());
  std::fflush(out_);
  last_ = detail;
  lastTime_ = time;
}

void HostCallPrinter::tellRepeats() {
  if (repeats_ == 0) return;
  std::fprintf(out_, "%s\n",
               engine::TraceEvent{
                   lastTime_, "host",
                   "last call repeated " + std::to_string(repeats_) + (repeats_ == 1 ? " time" : " times")}
                   .line()
                   .c_str());
  repeats_ = 0;
}

}  // namespace host
