list(APPEND GAME_SOURCES
  screens/LanguageSelection.cpp
  screens/LoadingScreenStandIn.cpp
  screens/Main_Screen_New.cpp
  screens/SplashActivity.cpp
)
