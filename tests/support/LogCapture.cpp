/*
 * Registers an observer that copies each log record into a list, which the queries read under the
 * same mutex. Stderr output is switched off meanwhile, and the earlier setting is put back on
 * destruction.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() : wasToStderr_(engine::isLogToStderr()) {
  engine::setLogToStderr(false);
  handle_ = engine::addLogObserver([this](const engine::LogRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}

LogCapture::~LogCapture() {
  // The observer captures this object's address, so it must be removed before the members are
  // destroyed.
  engine::removeLogObserver(handle_);
  engine::setLogToStderr(wasToStderr_);
}

std::vector<engine::LogRecord> LogCapture::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

size_t LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& r : records_) {
    if (r.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

size_t LogCapture::assertCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& r : records_) {
    if (r.level == engine::LogLevel::Assert) ++n;
  }
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace testsupport
