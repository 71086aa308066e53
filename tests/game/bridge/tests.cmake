list(APPEND GAME_TEST_SOURCES
  game/bridge/GoogleAnalyticsTest.cpp
  game/bridge/HostNativesTest.cpp
  game/bridge/demoClassTest.cpp
)

# The natives as host threads call them: a separate program with the
# "concurrency" label, so the tsan preset runs it too.
add_executable(bridge_concurrency_tests
  game/bridge/HostNativesConcurrencyTest.cpp
)
target_link_libraries(bridge_concurrency_tests PRIVATE test_support GTest::gtest_main babycare_warnings)
gtest_discover_tests(bridge_concurrency_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS concurrency)
