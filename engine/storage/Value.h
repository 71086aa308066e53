#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An immutable tree of data values, as read from property lists: null, bool,
/// 64-bit integer, real, string, date, bytes, array and dictionary.
///
/// Copies are cheap (arrays and dictionaries are shared, never changed after
/// construction). Accessors never fail: asking for a type the value does not
/// hold returns the given default (or an empty string, array or dictionary),
/// and looking up a missing key or index returns a null value.
class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dict };

  using Array = std::vector<Value>;
  /// Keys in sorted order; a key occurs once.
  using Dict = std::map<std::string, Value, std::less<>>;
  using Bytes = std::vector<uint8_t>;

  /// A null value.
  Value() = default;
  explicit Value(bool b);
  explicit Value(int64_t i);
  explicit Value(int i) : Value(static_cast<int64_t>(i)) {}
  explicit Value(double d);
  explicit Value(std::string s);
  explicit Value(const char* s) : Value(std::string(s)) {}
  explicit Value(Bytes bytes);
  explicit Value(Array array);
  explicit Value(Dict dict);
  /// A date: `secondsSince1970` in UTC (may be fractional or negative).
  static Value date(double secondsSince1970);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

  /// The bool, or `fallback` unless this is a Bool.
  bool asBool(bool fallback = false) const;
  /// An Integer, or a finite Real truncated toward zero when it fits;
  /// otherwise `fallback`.
  int64_t asInt(int64_t fallback = 0) const;
  /// A Real or an Integer; otherwise `fallback`.
  double asDouble(double fallback = 0) const;
  /// The string, or an empty one unless this is a String.
  const std::string& asString() const;
  /// The string, or `fallback` unless this is a String.
  std::string asString(std::string_view fallback) const;
  /// Seconds since 1970 (UTC) of a Date, or `fallback`.
  double asDate(double fallback = 0) const;
  /// The bytes of a Data value, or an empty vector.
  const Bytes& asData() const;
  /// The elements of an Array, or an empty array.
  const Array& asArray() const;
  /// The entries of a Dict, or an empty dictionary.
  const Dict& asDict() const;

  /// The value under `key` of a Dict; null when missing or not a Dict.
  const Value& operator[](std::string_view key) const;
  /// Element `index` of an Array; null when out of range or not an Array.
  const Value& operator[](size_t index) const;
  /// True when this is a Dict holding `key`.
  bool contains(std::string_view key) const;
  /// The number of elements of an Array or entries of a Dict; 0 otherwise.
  size_t size() const;

  /// Deep equality (same type and contents; reals compare with ==).
  bool operator==(const Value& other) const;

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  int64_t int_ = 0;
  double real_ = 0;  // Real and Date
  std::shared_ptr<const std::string> string_;
  std::shared_ptr<const Bytes> bytes_;
  std::shared_ptr<const Array> array_;
  std::shared_ptr<const Dict> dict_;
};

}  // namespace engine
