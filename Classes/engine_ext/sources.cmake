list(APPEND GAME_SOURCES
  engine_ext/SkeletonAnimation.cpp
  engine_ext/TransitionRoundFade.cpp
)
