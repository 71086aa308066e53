#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/platform/HostBridge.h"

namespace engine {

/// A host bridge inside the process: a table of handlers keyed by class path
/// and method name (the signature is not part of the key; a handler sees it
/// in the call). A call without a handler is "method not found": traced as
/// missing, skipped, and `callStatic` returns false.
///
/// Handlers run on the calling thread, outside the table's lock, so they may
/// call the bridge again or change the table; a call already looked up runs
/// the handler it found. Safe from any thread.
class InProcessHostBridge final : public HostBridge {
 public:
  /// Receives a call; `call` lives for the duration of the handler only.
  using Handler = std::function<void(const HostCall& call)>;

  InProcessHostBridge() = default;

  /// Registers (or replaces) the handler of `classPath`.`method`; a null
  /// handler removes it.
  void setHandler(const std::string& classPath, const std::string& method, Handler handler);
  /// Removes every handler.
  void clearHandlers();
  /// True when `classPath`.`method` has a handler.
  bool hasHandler(const std::string& classPath, const std::string& method) const;

  bool callStatic(const HostCall& call) override;

 private:
  using Key = std::pair<std::string, std::string>;
  mutable std::mutex mutex_;
  std::map<Key, std::shared_ptr<const Handler>> handlers_;
};

}  // namespace engine
