/*
 * Checks what a Value returns when read as another type, and how copies compare. A mismatch gives
 * the caller's default, or an empty or null result where none is passed. Integers and reals read
 * as each other, but a bool does not read as a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/Value.h"

namespace {

using engine::Value;

TEST(Value, AccessorsReturnDefaultsOnTypeMismatch) {
  const Value values[] = {Value(),
                          Value(true),
                          Value(int64_t{3}),
                          Value(2.5),
                          Value("text"),
                          Value::date(10),
                          Value(Value::Bytes{1, 2}),
                          Value(Value::Array{Value(1)}),
                          Value(Value::Dict{{"k", Value(1)}})};
  for (const Value& v : values) {
    Value::Type t = v.type();
    EXPECT_EQ(v.asBool(false), t == Value::Type::Bool);
    EXPECT_EQ(v.asInt(-1), t == Value::Type::Integer ? 3 : t == Value::Type::Real ? 2 : -1);
    EXPECT_EQ(v.asDouble(-1), t == Value::Type::Integer ? 3.0 : t == Value::Type::Real ? 2.5 : -1.0);
    EXPECT_EQ(v.asString("d"), t == Value::Type::String ? "text" : "d");
    EXPECT_EQ(v.asDate(-1), t == Value::Type::Date ? 10 : -1);
    EXPECT_EQ(v.asData().size(), t == Value::Type::Data ? 2u : 0u);
    EXPECT_EQ(v.size(), t == Value::Type::Array || t == Value::Type::Dict ? 1u : 0u);
    EXPECT_EQ(v["k"].isNull(), t != Value::Type::Dict);
    // size_t{0} makes this an index outright, since a literal 0 is also a null pointer constant.
    EXPECT_EQ(v[size_t{0}].isNull(), t != Value::Type::Array);
    EXPECT_TRUE(v[size_t{1}].isNull());
    EXPECT_TRUE(v["missing"].isNull());
  }
}

TEST(Value, RealsBeyondTheIntegerRangeReadAsTheDefault) {
  EXPECT_EQ(Value(-2.9).asInt(), -2);
  EXPECT_EQ(Value(9.3e18).asInt(7), 7);
  EXPECT_EQ(Value(-9.3e18).asInt(7), 7);
  EXPECT_EQ(Value(std::nan("")).asInt(7), 7);
  EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt(7), 7);
}

TEST(Value, CopiesShareAndCompareDeeply) {
  Value a(Value::Dict{{"list", Value(Value::Array{Value("x"), Value(1.5)})}});
  Value b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(b["list"][1].asDouble(), 1.5);
  EXPECT_NE(a, Value(Value::Dict{{"list", Value(Value::Array{Value("x")})}}));
  EXPECT_NE(Value(1), Value(1.0));  // different types
}

}  // namespace
