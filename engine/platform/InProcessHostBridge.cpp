/*
 * Runs host calls through a locked table of shared handlers. A call copies the handler's pointer
 * under the lock and runs it after the unlock, so a handler that is replaced or removed stays
 * alive until its call ends.
 */
#include "engine/platform/InProcessHostBridge.h"

namespace engine {

void InProcessHostBridge::setHandler(const std::string& classPath, const std::string& method,
                                     Handler handler) {
  // A null handler becomes a null entry and takes the erase branch, so the table holds no empty
  // entries and counting the key is enough for hasHandler.
  std::shared_ptr<const Handler> entry =
      handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
  std::lock_guard lock(mutex_);
  if (entry) {
    handlers_[Key{classPath, method}] = std::move(entry);
  } else {
    handlers_.erase(Key{classPath, method});
  }
}

void InProcessHostBridge::clearHandlers() {
  std::lock_guard lock(mutex_);
  handlers_.clear();
}

bool InProcessHostBridge::hasHandler(const std::string& classPath, const std::string& method) const {
  std::lock_guard lock(mutex_);
  return handlers_.count(Key{classPath, method}) > 0;
}

bool InProcessHostBridge::callStatic(const HostCall& call) {
  std::shared_ptr<const Handler> handler;
  {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(Key{call.classPath, call.method});
    if (it != handlers_.end()) handler = it->second;
  }
  traceCall(call, handler != nullptr);
  if (!handler) return false;
  (*handler)(call);
  return true;
}

}  // namespace engine
