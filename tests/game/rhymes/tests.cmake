list(APPEND GAME_TEST_SOURCES
  game/rhymes/RhymesTest.cpp
)
