list(APPEND GAME_SOURCES
  rhymes/RhymeTable.cpp
  rhymes/RhymesView.cpp
  rhymes/Rymes_level_Screen.cpp
)
