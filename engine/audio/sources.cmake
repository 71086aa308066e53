list(APPEND ENGINE_SOURCES
  audio/AudioEngine.cpp
  audio/RecordingAudioEngine.cpp
  audio/SdlMixerAudioEngine.cpp
  audio/WavInfo.cpp
)
list(APPEND ENGINE_PRIVATE_LIBS SDL2::SDL2 SDL2_mixer::SDL2_mixer)
