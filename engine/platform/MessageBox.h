#pragma once

#include <functional>
#include <string>

namespace engine {

/// Shows `text` under `title` to the user in a host dialog.
/// Callable from any thread. Writes a log line, emits a trace event of kind
/// "message" with the detail `title=<title> text=<text>` (both quoted with
/// traceQuote), then hands the call to the message-box handler, if one is
/// set, on the calling thread.
void showMessageBox(const std::string& text, const std::string& title);

/// Receives message boxes: the host bridge sets one that shows a dialog.
/// It is called on the thread that called `showMessageBox`, so it must be
/// safe on any thread.
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

/// Sets the handler (replacing any); null leaves message boxes logged and
/// traced only. Callable from any thread; a call already running keeps the
/// handler it started with.
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
