/*
 * Turns script text into checked commands, stopping at the first bad line. Each line is cut into
 * words, the first word is looked up in a table of verbs, and the remaining words are converted
 * into the fields that verb uses. Helpers report trouble as a message string, where empty means
 * success, and the parser adds the line number. The words are views into the script text, so
 * whatever a command keeps as text is copied into it.
 */
#include "host/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <span>

#include "engine/base/Trace.h"
#include "host/desktop/NativeMethods.h"

namespace headless {

namespace {

using Verb = ScriptCommand::Verb;

struct VerbSpec {
  const char* word;
  Verb verb;
  int arguments;  // -1: native's own rule (a name, and its argument when it takes one)
  const char* usage;
};

// The one source for lookup, argument counts and the verb list in error texts. A new verb needs a
// row here and a case in readArgumentsOrExplain. Keep the words distinct: the lookup does not stop
// at a match, so the last of two equal rows would win.
constexpr VerbSpec kVerbs[] = {
    {"wait", Verb::Wait, 1, "wait SECONDS"},
    {"tap", Verb::Tap, 2, "tap X Y"},
    {"down", Verb::Down, 2, "down X Y"},
    {"move", Verb::Move, 2, "move X Y"},
    {"up", Verb::Up, 2, "up X Y"},
    {"cancel", Verb::Cancel, 2, "cancel X Y"},
    {"back", Verb::Back, 0, "back"},
    {"native", Verb::Native, -1, "native NAME [ARG]"},
    {"background", Verb::Background, 0, "background"},
    {"foreground", Verb::Foreground, 0, "foreground"},
    {"seed", Verb::Seed, 1, "seed N"},
    {"shot", Verb::Shot, 1, "shot NAME"},
};

// Measured before ".png" is added, so a file name can reach 104 characters. The error text for a
// bad shot name spells out 100 itself and must change along with this.
constexpr std::size_t kMaxShotName = 100;

// The results point into `line` and are valid only as long as its text. Runs of blanks yield no
// empty words: "tap  3 4 " gives "tap", "3", "4", because the check on `start` drops the empty
// piece after the last blank.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Escaped as the trace escapes texts: a bad word may hold any byte, a NUL included.
std::string quoted(std::string_view word) {
  return engine::traceQuote(word);
}

// The whole word must be used up, so "1.5s" fails with `ptr` left at the "s". from_chars also
// accepts "inf" and "nan", which only the isfinite test turns away; the range check on waits
// relies on that, since a NaN would pass both of its comparisons.
template <typename Number>
bool parseNumber(std::string_view word, Number& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// With an unsigned target from_chars takes no minus sign, so "-1" is refused instead of wrapping
// round, and 18446744073709551616 fails as out of range.
bool parseWhole(std::string_view word, uint64_t& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::string list(auto names) {
  std::string out;
  for (const char* name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string verbList() {
  std::vector<const char*> names;
  for (const VerbSpec& spec : kVerbs) names.push_back(spec.word);
  return list(names);
}

std::string nativeList() {
  std::vector<const char*> names;
  for (const host::NativeMethod& method : host::nativeMethods()) names.push_back(method.name);
  return list(names);
}

// Returns an empty string when `command` has been filled in, else the message to show. The count
// check comes first because the cases below index `args` without looking at its size; only Native,
// marked -1, has to check for itself.
std::string readArgumentsOrExplain(const VerbSpec& spec, std::span<const std::string_view> args,
                                   ScriptCommand& command) {
  if (spec.arguments >= 0 && args.size() != static_cast<std::size_t>(spec.arguments)) {
    return std::string(spec.word) + " takes " + std::to_string(spec.arguments) +
           (spec.arguments == 1 ? " argument" : " arguments") + " (" + spec.usage + "), got " +
           std::to_string(args.size());
  }
  switch (spec.verb) {
    case Verb::Wait:
      if (!parseNumber(args[0], command.seconds)) return quoted(args[0]) + " is not a number (wait SECONDS)";
      if (command.seconds < 0 || command.seconds > kMaxWait) {
        // The word can be shown unquoted here: it has already parsed as a number, so it holds no
        // odd bytes.
        return "wait takes 0 to " + std::to_string(static_cast<long>(kMaxWait)) + " seconds, got " +
               std::string(args[0]);
      }
      return {};
    case Verb::Tap:
    case Verb::Down:
    case Verb::Move:
    case Verb::Up:
    case Verb::Cancel:
      // Read as float (the point's type), so a value beyond float's range is refused, not converted.
      for (std::size_t i = 0; i < 2; ++i) {
        if (!parseNumber(args[i], i == 0 ? command.point.x : command.point.y)) {
          return quoted(args[i]) + " is not a number (" + spec.usage + ")";
        }
      }
      return {};
    case Verb::Seed:
      if (!parseWhole(args[0], command.seed)) {
        return quoted(args[0]) + " is not a whole number from 0 to 18446744073709551615 (seed N)";
      }
      return {};
    case Verb::Shot: {
      std::optional<std::string> file = shotFileName(args[0]);
      if (!file) {
        return "shot name " + quoted(args[0]) +
               " is not a plain file name (1 to 100 letters, digits, '.', '_' or '-', not starting with '.')";
      }
      command.text = *file;
      return {};
    }
    case Verb::Native: {
      if (args.empty() || args.size() > 2) {
        return "native takes a name and at most one argument (native NAME [ARG]), got " +
               std::to_string(args.size()) + " words";
      }
      command.native = host::findNativeMethod(args[0]);
      if (!command.native) return "unknown native " + quoted(args[0]) + " (natives: " + nativeList() + ")";
      // The method decides the count. For one that takes no text, "native NAME x" gives 1 against
      // a wanted 0 and is refused. The subtraction cannot wrap, since an empty `args` was turned
      // away above.
      std::size_t wanted = command.native->takesText ? 1 : 0;
      if (args.size() - 1 != wanted) {
        return "native " + std::string(args[0]) +
               (wanted == 1 ? " takes one argument (native " + std::string(args[0]) + " ARG)"
                            : " takes no argument") +
               ", got " + std::to_string(args.size() - 1);
      }
      if (wanted == 1) command.text = std::string(args[1]);
      return {};
    }
    case Verb::Back:
    case Verb::Background:
    case Verb::Foreground:
      return {};
  }
  return {};
}

}  // namespace

bool parseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error) {
  commands.clear();
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Steps over the line break. A last line without one sets `start` past the end, which also
    // stops the loop, and a final line break does not produce an extra empty line.
    start = end + 1;
    // Counted before blank and comment lines are skipped, so reported numbers match the script as
    // an editor shows it.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::vector<std::string_view> parts = words(line);
    // A '#' starts a comment only as the first character of the first word. Later it is an
    // ordinary word: "back # now" fails as back with 2 arguments.
    if (parts.empty() || parts[0].front() == '#') continue;
    const VerbSpec* spec = nullptr;
    for (const VerbSpec& candidate : kVerbs) {
      if (parts[0] == candidate.word) spec = &candidate;
    }
    if (!spec) {
      error = {lineNumber, "unknown command " + quoted(parts[0]) + " (commands: " + verbList() + ")"};
      return false;
    }
    ScriptCommand command;
    command.verb = spec->verb;
    command.line = lineNumber;
    std::string message = readArgumentsOrExplain(*spec, std::span(parts).subspan(1), command);
    if (!message.empty()) {
      error = {lineNumber, message};
      return false;
    }
    commands.push_back(std::move(command));
  }
  return true;
}

std::optional<std::string> shotFileName(std::string_view name) {
  // Refusing a leading '.' rules out "." and ".."; the loop below refuses '/', so the result stays
  // a single path component.
  if (name.empty() || name.size() > kMaxShotName || name.front() == '.') return std::nullopt;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-';
    if (!plain) return std::nullopt;
  }
  std::string file(name);
  // The comparison is case-sensitive: "a.png" stays as it is, "a.PNG" becomes "a.PNG.png".
  if (!file.ends_with(".png")) file += ".png";
  return file;
}

}  // namespace headless
