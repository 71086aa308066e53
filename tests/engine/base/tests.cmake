list(APPEND ENGINE_TEST_SOURCES
  engine/base/GeometryTest.cpp
  engine/base/RefTest.cpp
  engine/base/TraceTest.cpp
)
