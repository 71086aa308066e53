list(APPEND ENGINE_TEST_SOURCES
  engine/input/EventDispatcherTest.cpp
)
