#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a host call: a text (a Java String on the JNI side), an
/// int (`I`) or a bool (`Z`).
using HostValue = std::variant<std::string, int, bool>;

/// A static method of a host class and the arguments to call it with.
struct HostCall {
  /// The class with '/' separators, as JNI names it ("org/plinthar/cpp/AppActivity").
  std::string classPath;
  /// The method's name ("startListening").
  std::string method;
  /// The method's JNI signature ("()V", "(Ljava/lang/String;)V").
  std::string signature;
  /// The arguments, in order; they must match the signature's parameters.
  std::vector<HostValue> arguments;
};

/// The way from the game to its host: static calls by class path, method
/// name, signature and arguments. Results are not returned; the game relies
/// on nothing but the call being made.
///
/// Two implementations: the JNI bridge (built only into the shared library a
/// Java host loads; installed when the library is loaded) and
/// `InProcessHostBridge` (a table of handlers, for the desktop player, the
/// headless runner and tests).
///
/// Every call, whatever the implementation, emits one trace event of kind
/// "host", after the method was looked up and before it runs, with the detail
///
///     <classPath> <method> <signature> [<argument> ...] found|missing
///
/// fields separated by single blanks; a text argument is quoted with
/// `traceQuote`, an int is written in decimal, a bool as true or false.
/// Example: `host org/plinthar/cpp/AppActivity call_multilang (Ljava/lang/String;)V "13" found`.
///
/// Implementations are safe to call from any thread.
class HostBridge {
 public:
  HostBridge() = default;
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;
  virtual ~HostBridge() = default;

  /// Calls the static method. Returns true when the host has it (it was
  /// called; a host method that throws still counts), false when the class
  /// or the method is missing or the arguments do not fit the signature
  /// (nothing was called, and nothing is left pending on the host side).
  virtual bool callStatic(const HostCall& call) = 0;

  /// The trace detail of `call` (the format above).
  static std::string traceDetail(const HostCall& call, bool found);

 protected:
  /// Emits the "host" trace event of `call`; implementations call it once
  /// per call, between the lookup and the call.
  static void traceCall(const HostCall& call, bool found);
};

/// The bridge host calls go through now (never null). Until a host installs
/// one it is an in-process bridge without handlers: every call is traced and
/// skipped as missing. Safe from any thread.
std::shared_ptr<HostBridge> currentHostBridge();

/// Installs `bridge` as the current one; null goes back to the default
/// bridge. A call already running keeps the bridge it started with. Safe from
/// any thread.
void setHostBridge(std::shared_ptr<HostBridge> bridge);

/// `currentHostBridge()->callStatic(call)`.
bool callHostStatic(const HostCall& call);

/// The host method that shows message boxes: static
/// `showMessageBox(String text, String title)` of the engine's host-side
/// activity class.
inline constexpr const char* kMessageBoxClass = "org/plinthar/lib/PlintharActivity";
inline constexpr const char* kMessageBoxMethod = "showMessageBox";
inline constexpr const char* kMessageBoxSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

/// Sets the engine's message-box handler so that every `showMessageBox`
/// becomes the host call above (text, then title), through whichever bridge
/// is current at that moment, on the calling thread. The JNI library does
/// this when it is loaded; in-process hosts call it once.
void routeMessageBoxesToHost();

}  // namespace engine
