list(APPEND ENGINE_TEST_SOURCES
  engine/actions/ActionRulesTest.cpp
)
