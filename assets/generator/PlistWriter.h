#pragma once

#include <string>
#include <string_view>

namespace assetgen {

/// Builds the text of an XML property list, one element per line, indented
/// by nesting. The caller opens and closes dictionaries and arrays in pairs
/// and gives a key before every value inside a dictionary. Text is escaped
/// for XML; reals are written in their shortest exact form, so the same
/// calls always give the same text.
class PlistWriter {
 public:
  /// Starts the document (XML declaration, doctype, <plist>).
  PlistWriter();

  void beginDict();
  void endDict();
  void beginArray();
  void endArray();
  void key(std::string_view text);
  void string(std::string_view text);
  /// A number: <integer> when it is whole, else <real>.
  void number(double value);

  /// Closes the document and returns its text.
  std::string finish();

 private:
  void line(const std::string& text);

  std::string text_;
  int depth_ = 0;
};

}  // namespace assetgen
