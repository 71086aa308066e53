list(APPEND GAME_SOURCES
  app/FirstScene.cpp
  app/GameApplication.cpp
  app/GameGlobals.cpp
  app/MultiLanguage.cpp
  app/SceneCatalogue.cpp
)
