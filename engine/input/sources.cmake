list(APPEND ENGINE_SOURCES
  input/EventDispatcher.cpp
  input/EventListener.cpp
  input/Touch.cpp
)
