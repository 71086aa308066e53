list(APPEND GAME_SOURCES
  screens/LanguageSelection.cpp
  screens/Main_Screen_New.cpp
  screens/SplashActivity.cpp
  screens/Level_New.cpp
  screens/LoadingScreen.cpp
)
