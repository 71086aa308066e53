list(APPEND ENGINE_TEST_SOURCES
  engine/storage/FileUtilsTest.cpp
  engine/storage/KeyValueStoreFaultTest.cpp
  engine/storage/KeyValueStoreTest.cpp
  engine/storage/PropertyListTest.cpp
  engine/storage/ValueTest.cpp
)
set_source_files_properties(engine/storage/PropertyListTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "BABYCARE_STORAGE_FIXTURES=\"${CMAKE_CURRENT_SOURCE_DIR}/engine/storage/fixtures\"")
