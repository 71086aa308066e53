list(APPEND ENGINE_SOURCES
  platform/GLView.cpp
)
