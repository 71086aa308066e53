list(APPEND GAME_SOURCES
  app/GameApplication.cpp
  app/GameGlobals.cpp
  app/LevelTable.cpp
  app/MultiLanguage.cpp
  app/SceneCatalogue.cpp
)
