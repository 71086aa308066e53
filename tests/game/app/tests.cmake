list(APPEND GAME_TEST_SOURCES
  game/app/AssetCheckTest.cpp
)
