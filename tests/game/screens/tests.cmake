list(APPEND GAME_TEST_SOURCES
  game/screens/LanguageSelectionTest.cpp
  game/screens/Main_Screen_NewTest.cpp
  game/screens/SplashActivityTest.cpp
)
