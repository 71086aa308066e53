list(APPEND GAME_TEST_SOURCES
  game/screens/Level_NewTest.cpp
  game/screens/LoadingScreenTest.cpp
  game/screens/LanguageSelectionTest.cpp
  game/screens/Main_Screen_NewTest.cpp
  game/screens/SplashActivityTest.cpp
)
