list(APPEND GAME_TEST_SOURCES
  game/app/AssetCheckTest.cpp
  game/app/GameApplicationTest.cpp
  game/app/MultiLanguageTest.cpp
)
