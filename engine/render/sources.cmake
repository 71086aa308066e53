list(APPEND ENGINE_SOURCES
  render/Renderer.cpp
)
