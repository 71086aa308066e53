/*
 * Holds the process's current host bridge and sends static host calls through it. Callers receive
 * shared ownership, so replacing the bridge does not destroy one that is still running a call.
 * Message boxes take the same path once they are routed here, and the trace helpers give bridge
 * implementations a common line format.
 */
#include "engine/platform/HostBridge.h"

#include <mutex>
#include <type_traits>

#include "engine/base/Trace.h"
#include "engine/platform/InProcessHostBridge.h"
#include "engine/platform/MessageBox.h"

namespace engine {

namespace {

struct BridgeState {
  std::mutex mutex;
  std::shared_ptr<HostBridge> current;
};

BridgeState& state() {
  static BridgeState s;
  return s;
}

std::shared_ptr<HostBridge> makeDefault() {
  return std::make_shared<InProcessHostBridge>();
}

}  // namespace

std::string HostBridge::traceDetail(const HostCall& call, bool found) {
  std::string detail = call.classPath + ' ' + call.method + ' ' + call.signature;
  for (const HostValue& argument : call.arguments) {
    detail += ' ';
    std::visit(
        [&detail](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>) {
            detail += traceQuote(value);
          } else if constexpr (std::is_same_v<T, bool>) {
            // Needs its own branch, since std::to_string would promote a bool to int and write 1
            // or 0.
            detail += value ? "true" : "false";
          } else {
            detail += std::to_string(value);
          }
        },
        argument);
  }
  detail += found ? " found" : " missing";
  return detail;
}

void HostBridge::traceCall(const HostCall& call, bool found) {
  // The detail text is built only when tracing is on, which spares ordinary calls the string work.
  if (traceEnabled()) traceEvent("host", traceDetail(call, found));
}

std::shared_ptr<HostBridge> currentHostBridge() {
  BridgeState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.current) s.current = makeDefault();
  return s.current;
}

void setHostBridge(std::shared_ptr<HostBridge> bridge) {
  BridgeState& s = state();
  std::shared_ptr<HostBridge> previous;
  {
    std::lock_guard lock(s.mutex);
    previous = std::move(s.current);
    s.current = bridge ? std::move(bridge) : makeDefault();
  }
  // `previous` dies here, outside the lock: a bridge's destructor may call back in.
}

bool callHostStatic(const HostCall& call) {
  return currentHostBridge()->callStatic(call);
}

void routeMessageBoxesToHost() {
  setMessageBoxHandler([](const std::string& text, const std::string& title) {
    // The bridge is looked up each time a box is shown, so one installed later is used without
    // routing again.
    callHostStatic({kMessageBoxClass, kMessageBoxMethod, kMessageBoxSignature, {text, title}});
  });
}

}  // namespace engine
