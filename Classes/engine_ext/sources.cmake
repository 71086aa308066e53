list(APPEND GAME_SOURCES
  engine_ext/SceneVerticalScale.cpp
  engine_ext/SkeletonAnimation.cpp
  engine_ext/TransitionRoundFade.cpp
  engine_ext/wrapText.cpp
)
