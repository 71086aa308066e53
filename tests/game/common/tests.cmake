list(APPEND GAME_TEST_SOURCES
  game/common/CCGestureRecognizerTest.cpp
  game/common/CCLongPressGestureRecognizerTest.cpp
  game/common/CCPanGestureRecognizerTest.cpp
  game/common/CCPinchGestureRecognizerTest.cpp
  game/common/CCSwipeGestureRecognizerTest.cpp
  game/common/CCTapGestureRecognizerTest.cpp
  game/common/HintAnimationTest.cpp
  game/common/ParticleSetupTest.cpp
  game/common/CCAnimationActionsTest.cpp
  game/common/CCImageChangeTest.cpp
  game/common/CCSkeletonSpriteTest.cpp
  game/common/CCSoundActionTest.cpp
  game/common/CommonHelpersTest.cpp
  game/common/ClipChainTest.cpp
  game/common/InputLockTest.cpp
  game/common/SceneFactoryTest.cpp
)
set_source_files_properties(game/common/CCAnimationActionsTest.cpp game/common/CCImageChangeTest.cpp
  game/common/CCSkeletonSpriteTest.cpp game/common/CCSoundActionTest.cpp game/common/CommonHelpersTest.cpp
  game/common/ClipChainTest.cpp
  PROPERTIES COMPILE_DEFINITIONS "COMMON_FIXTURE_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}/game/common/fixtures\"")
