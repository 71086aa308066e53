#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace bridgetest {

/// A host that has every method except those named missing, and records
/// each call it answers as "<class> <method> <signature> [<arguments>]".
class RecordingHostBridge final : public engine::HostBridge {
 public:
  bool callStatic(const engine::HostCall& call) override {
    bool found = !missing_.count({call.classPath, call.method});
    traceCall(call, found);
    if (!found) return false;
    std::lock_guard lock(mutex_);
    calls_.push_back(traceDetail(call, true));
    return true;
  }
  void removeMethod(const std::string& classPath, const std::string& method) {
    missing_.insert({classPath, method});
  }
  std::vector<std::string> takeCalls() {
    std::lock_guard lock(mutex_);
    return std::exchange(calls_, {});
  }

 private:
  std::set<std::pair<std::string, std::string>> missing_;
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace bridgetest
