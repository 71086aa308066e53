list(APPEND GAME_TEST_SOURCES
  game/common/CCGestureRecognizerTest.cpp
  game/common/CCLongPressGestureRecognizerTest.cpp
  game/common/CCPanGestureRecognizerTest.cpp
  game/common/CCPinchGestureRecognizerTest.cpp
  game/common/CCSwipeGestureRecognizerTest.cpp
  game/common/CCTapGestureRecognizerTest.cpp
  game/common/HintAnimationTest.cpp
  game/common/ParticleSetupTest.cpp
)
