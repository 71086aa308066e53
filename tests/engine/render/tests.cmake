list(APPEND ENGINE_TEST_SOURCES
  engine/render/LabelTest.cpp
  engine/render/MenuTest.cpp
  engine/render/ParticleSystemTest.cpp
  engine/render/ProgressTimerTest.cpp
  engine/render/RenderTextureTest.cpp
  engine/render/SpriteTest.cpp
  engine/render/TextureTest.cpp
)
set_source_files_properties(engine/render/ParticleSystemTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "BABYCARE_RENDER_FIXTURES=\"${CMAKE_CURRENT_SOURCE_DIR}/engine/render/fixtures\"")
