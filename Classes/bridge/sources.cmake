list(APPEND GAME_SOURCES
  bridge/GoogleAnalytics.cpp
  bridge/HostNatives.cpp
  bridge/demoClass.cpp
)
