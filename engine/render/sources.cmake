list(APPEND ENGINE_SOURCES
  render/Animate.cpp
  render/Font.cpp
  render/FrameAnimation.cpp
  render/Image.cpp
  render/Label.cpp
  render/Menu.cpp
  render/MenuItemImage.cpp
  render/ParticleEmitterConfig.cpp
  render/ParticleSystem.cpp
  render/ProgressFromTo.cpp
  render/ProgressTimer.cpp
  render/RenderTexture.cpp
  render/Renderer.cpp
  render/SdlRenderer.cpp
  render/Sprite.cpp
  render/SpriteFrame.cpp
  render/Texture.cpp
  render/TextureCache.cpp
)
list(APPEND ENGINE_PRIVATE_LIBS SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
