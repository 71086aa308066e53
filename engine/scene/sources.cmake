list(APPEND ENGINE_SOURCES
  scene/Director.cpp
  scene/Layer.cpp
  scene/Node.cpp
  scene/Scene.cpp
  scene/Scheduler.cpp
  scene/TransitionScene.cpp
)
