list(APPEND GAME_SOURCES
  rhymes/RhymesView.cpp
  rhymes/Rymes_level_Screen.cpp
)
