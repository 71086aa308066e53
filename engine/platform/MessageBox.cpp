/*
 * Logs and traces a message, then passes it to a replaceable handler held behind a mutex. The
 * caller takes its own shared reference under the lock and calls through it afterwards, so a
 * handler replaced meanwhile stays alive until that call returns.
 */
#include "engine/platform/MessageBox.h"

#include <memory>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {

namespace {

std::mutex handlerMutex;
std::shared_ptr<const MessageBoxHandler> currentHandler;

}  // namespace

void showMessageBox(const std::string& text, const std::string& title) {
  logDebug("MessageBox", "%s: %s", title.c_str(), text.c_str());
  if (traceEnabled()) traceEvent("message", "title=" + traceQuote(title) + " text=" + traceQuote(text));
  std::shared_ptr<const MessageBoxHandler> handler;
  {
    std::lock_guard lock(handlerMutex);
    handler = currentHandler;
  }
  // Outside the lock: the handler may block on the host, or show another box.
  if (handler) (*handler)(text, title);
}

void setMessageBoxHandler(MessageBoxHandler handler) {
  // An empty function becomes a null pointer, which showMessageBox tests before calling.
  auto next = handler ? std::make_shared<const MessageBoxHandler>(std::move(handler)) : nullptr;
  std::lock_guard lock(handlerMutex);
  currentHandler = std::move(next);
}

}  // namespace engine
