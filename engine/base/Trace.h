#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The trace: one stream of what the game did, for tests and the headless
/// runner. Each event is a kind and a detail text; a sink receives them as
/// lines "<time> <kind> <detail>", the time being the game clock in seconds
/// with three decimals (see README, "Trace format").
///
/// Kinds used across the project: "scene", "effect", "music", "host",
/// "store", "skeleton", "log", "video", "message". Emitting is safe from any
/// thread; sinks run under the trace's lock and must not emit.
struct TraceEvent {
  double time;
  std::string kind;
  std::string detail;
  /// The stable one-line form: time, kind and detail separated by single blanks.
  std::string line() const;
};

using TraceSink = std::function<void(const TraceEvent&)>;

/// Records one event, stamped with the game clock, if any sink is attached.
/// Control characters left in `detail` (a log message, any unquoted text)
/// are escaped as traceQuote escapes them, so an event is always one line.
void traceEvent(std::string_view kind, std::string_view detail);
/// True when at least one sink is attached (lets callers skip formatting).
bool traceEnabled();
/// Attaches a sink; returns a handle for `removeTraceSink`.
int addTraceSink(TraceSink sink);
void removeTraceSink(int handle);

/// Quotes a text for a trace detail: wrapped in double quotes, with embedded
/// quotes and backslashes escaped (\" and \\), line feeds, carriage returns
/// and tabs as \n, \r and \t, and every other control character (bytes 0 to
/// 31 and 127) as \xNN, so file names with blanks stay one field.
std::string traceQuote(std::string_view text);

}  // namespace engine
