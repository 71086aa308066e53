# Concurrency tests: a separate program so they carry the "concurrency" label
# (the tsan preset runs only those).
add_executable(engine_concurrency_tests
  engine/platform/HostEntryPointsConcurrencyTest.cpp
  engine/platform/MessageBoxConcurrencyTest.cpp
  engine/storage/KeyValueStoreConcurrencyTest.cpp
)
target_link_libraries(engine_concurrency_tests PRIVATE test_support GTest::gtest_main babycare_warnings)
gtest_discover_tests(engine_concurrency_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS concurrency)
