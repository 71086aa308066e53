list(APPEND GAME_SOURCES
  app/GameVersion.cpp
)
