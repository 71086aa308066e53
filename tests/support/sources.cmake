list(APPEND SUPPORT_SOURCES
  support/EngineHarness.cpp
  support/LogCapture.cpp
  support/TraceRecorder.cpp
)
