/*
 * Appends each call's element to one string as a whole line, indented two spaces per open
 * container, until `finish` adds the closing tag and moves the string out, which makes it the last
 * call on a writer.
 */
#include "PlistWriter.h"

#include <charconv>
#include <cmath>

namespace assetgen {

namespace {

// Replaces in a single pass, so the ampersands it inserts are not escaped again. Quotes stay as
// they are, since the text only ever lands between tags, not in attributes.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

PlistWriter::PlistWriter() {
  text_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& text) {
  text_.append(static_cast<size_t>(depth_) * 2, ' ');
  text_ += text;
  text_ += '\n';
}

void PlistWriter::beginDict() {
  line("<dict>");
  ++depth_;
}

void PlistWriter::endDict() {
  // Lowered before writing, so the closing tag lines up with its opening one.
  --depth_;
  line("</dict>");
}

void PlistWriter::beginArray() {
  line("<array>");
  ++depth_;
}

void PlistWriter::endArray() {
  --depth_;
  line("</array>");
}

void PlistWriter::key(std::string_view text) {
  line("<key>" + escaped(text) + "</key>");
}

void PlistWriter::string(std::string_view text) {
  line("<string>" + escaped(text) + "</string>");
}

void PlistWriter::number(double value) {
  // Whole values under 1e15 fit a long long exactly: 3.0 is written as integer 3, 0.5 as real 0.5.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    line("<integer>" + std::to_string(static_cast<long long>(value)) + "</integer>");
    return;
  }
  // A double's shortest form needs at most 24 characters, so `to_chars` cannot run out of room
  // here.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  line("<real>" + std::string(buffer, result.ptr) + "</real>");
}

std::string PlistWriter::finish() {
  text_ += "</plist>\n";
  return std::move(text_);
}

}  // namespace assetgen
