list(APPEND GAME_SOURCES
  app/GameGlobals.cpp
  app/SceneCatalogue.cpp
)
