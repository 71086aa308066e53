list(APPEND ENGINE_TEST_SOURCES
  engine/skeleton/AnimationStateTest.cpp
  engine/skeleton/SkeletonNodeTest.cpp
  engine/skeleton/SkeletonReaderTest.cpp
  engine/skeleton/SkeletonTest.cpp
  engine/skeleton/TimelineTest.cpp
)
set_source_files_properties(engine/skeleton/SkeletonReaderTest.cpp engine/skeleton/SkeletonNodeTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "SKELETON_FIXTURE_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/engine/skeleton/fixtures\"")
