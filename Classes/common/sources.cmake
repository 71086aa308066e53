list(APPEND GAME_SOURCES
  common/CCGesture.cpp
  common/CCGestureRecognizer.cpp
  common/CCLongPressGestureRecognizer.cpp
  common/CCPan.cpp
  common/CCPanGestureRecognizer.cpp
  common/CCPinch.cpp
  common/CCPinchGestureRecognizer.cpp
  common/CCSwipe.cpp
  common/CCSwipeGestureRecognizer.cpp
  common/CCTapGestureRecognizer.cpp
  common/HintAnimation.cpp
  common/ParticleSetup.cpp
)
