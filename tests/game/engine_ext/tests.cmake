list(APPEND GAME_TEST_SOURCES
  game/engine_ext/SceneVerticalScaleTest.cpp
  game/engine_ext/SkeletonAnimationTest.cpp
  game/engine_ext/TransitionRoundFadeTest.cpp
  game/engine_ext/wrapTextTest.cpp
)
