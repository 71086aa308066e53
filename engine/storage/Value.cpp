/*
 * Builds and reads a tagged value: a constructor sets the type tag and the one field that goes
 * with it, and the accessors check the tag before they touch that field. Pointers of the other
 * types stay null, so the tag check keeps a mismatched read from dereferencing one. Strings,
 * bytes, arrays and dictionaries sit behind shared pointers to const, so copies of a Value share
 * them. Misses that return a reference are answered with function-local statics, which outlive the
 * call.
 */
#include "engine/storage/Value.h"

#include <cmath>

namespace engine {

namespace {

const std::string& emptyString() {
  static const std::string s;
  return s;
}
const Value& nullValue() {
  static const Value v;
  return v;
}

}  // namespace

Value::Value(bool b) : type_(Type::Bool), bool_(b) {}
Value::Value(int64_t i) : type_(Type::Integer), int_(i) {}
Value::Value(double d) : type_(Type::Real), real_(d) {}
Value::Value(std::string s)
    : type_(Type::String), string_(std::make_shared<const std::string>(std::move(s))) {}
Value::Value(Bytes bytes) : type_(Type::Data), bytes_(std::make_shared<const Bytes>(std::move(bytes))) {}
Value::Value(Array array) : type_(Type::Array), array_(std::make_shared<const Array>(std::move(array))) {}
Value::Value(Dict dict) : type_(Type::Dict), dict_(std::make_shared<const Dict>(std::move(dict))) {}

// Real and Date share real_, and only the tag tells them apart: asDouble on a date gives the
// fallback, and a date never equals a real of the same number.
Value Value::date(double secondsSince1970) {
  Value v;
  v.type_ = Type::Date;
  v.real_ = secondsSince1970;
  return v;
}

bool Value::asBool(bool fallback) const {
  return type_ == Type::Bool ? bool_ : fallback;
}

int64_t Value::asInt(int64_t fallback) const {
  if (type_ == Type::Integer) return int_;
  // 2^63 is exact as a double; anything at or beyond it does not fit.
  if (type_ == Type::Real && std::isfinite(real_) && real_ > -9223372036854775808.0 &&
      real_ < 9223372036854775808.0) {
    // Casting NaN or an out-of-range double is undefined behaviour, hence the checks first. The
    // cast drops the fraction, so -2.9 gives -2.
    return static_cast<int64_t>(real_);
  }
  return fallback;
}

double Value::asDouble(double fallback) const {
  if (type_ == Type::Real) return real_;
  // Beyond 2^53 a double cannot hold every integer: 9007199254740993 becomes 9007199254740992.
  if (type_ == Type::Integer) return static_cast<double>(int_);
  return fallback;
}

const std::string& Value::asString() const {
  return type_ == Type::String ? *string_ : emptyString();
}

std::string Value::asString(std::string_view fallback) const {
  return type_ == Type::String ? *string_ : std::string(fallback);
}

double Value::asDate(double fallback) const {
  return type_ == Type::Date ? real_ : fallback;
}

const Value::Bytes& Value::asData() const {
  static const Bytes empty;
  return type_ == Type::Data ? *bytes_ : empty;
}

const Value::Array& Value::asArray() const {
  static const Array empty;
  return type_ == Type::Array ? *array_ : empty;
}

const Value::Dict& Value::asDict() const {
  static const Dict empty;
  return type_ == Type::Dict ? *dict_ : empty;
}

const Value& Value::operator[](std::string_view key) const {
  // Answering with a null value lets lookups be chained: after the first miss, each further step
  // yields null again.
  if (type_ != Type::Dict) return nullValue();
  auto it = dict_->find(key);
  return it == dict_->end() ? nullValue() : it->second;
}

const Value& Value::operator[](size_t index) const {
  if (type_ != Type::Array || index >= array_->size()) return nullValue();
  return (*array_)[index];
}

bool Value::contains(std::string_view key) const {
  return type_ == Type::Dict && dict_->contains(key);
}

size_t Value::size() const {
  if (type_ == Type::Array) return array_->size();
  if (type_ == Type::Dict) return dict_->size();
  return 0;
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Null:
      return true;
    case Type::Bool:
      return bool_ == other.bool_;
    case Type::Integer:
      return int_ == other.int_;
    case Type::Real:
    case Type::Date:
      return real_ == other.real_;
    case Type::String:
      return *string_ == *other.string_;
    case Type::Data:
      return *bytes_ == *other.bytes_;
    case Type::Array:
      // Compares element by element through this same operator, so equality reaches down the whole
      // tree.
      return *array_ == *other.array_;
    case Type::Dict:
      return *dict_ == *other.dict_;
  }
  return false;
}

}  // namespace engine
