list(APPEND GAME_SOURCES
  baby/BabyAnimation.cpp
  baby/BabyAnimationEyes.cpp
  baby/BabyAnimationIdle.cpp
  baby/BabyAnimationTouch.cpp
  baby/BabyAnimationVoice.cpp
  baby/BabyPreviewScene.cpp
)
