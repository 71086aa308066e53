list(APPEND ENGINE_TEST_SOURCES
  engine/scene/DirectorTest.cpp
  engine/scene/NodeTest.cpp
  engine/scene/SchedulerTest.cpp
)
