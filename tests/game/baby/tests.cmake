list(APPEND GAME_TEST_SOURCES
  game/baby/BabyAnimationEyesTest.cpp
  game/baby/BabyAnimationIdleTest.cpp
  game/baby/BabyAnimationTest.cpp
  game/baby/BabyAnimationTouchTest.cpp
  game/baby/BabyAnimationVoiceTest.cpp
  game/baby/BabyPreviewSceneTest.cpp
)
