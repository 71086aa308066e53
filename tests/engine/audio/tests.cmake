list(APPEND ENGINE_TEST_SOURCES
  engine/audio/RecordingAudioEngineTest.cpp
  engine/audio/SdlMixerAudioEngineTest.cpp
)
