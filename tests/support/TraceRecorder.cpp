/*
 * Stores a copy of each trace event its sink receives. Queries share the sink's mutex and return
 * copies or counts, so a result stays valid after later events or a clear.
 */
#include "support/TraceRecorder.h"

namespace testsupport {

TraceRecorder::TraceRecorder() {
  handle_ = engine::addTraceSink([this](const engine::TraceEvent& e) {
    std::lock_guard lock(mutex_);
    events_.push_back(e);
  });
}

TraceRecorder::~TraceRecorder() {
  // Detaches the sink while the list and mutex it uses still exist.
  engine::removeTraceSink(handle_);
}

std::vector<engine::TraceEvent> TraceRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<engine::TraceEvent> TraceRecorder::events(std::string_view kind) const {
  std::lock_guard lock(mutex_);
  std::vector<engine::TraceEvent> out;
  for (const auto& e : events_) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

std::vector<std::string> TraceRecorder::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : events_) out.push_back(e.line());
  return out;
}

size_t TraceRecorder::count(std::string_view kind, std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& e : events_) {
    // The kind must match exactly, while an empty text is found in any detail and so counts every
    // event of that kind.
    if (e.kind == kind && e.detail.find(text) != std::string::npos) ++n;
  }
  return n;
}

void TraceRecorder::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace testsupport
