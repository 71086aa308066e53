list(APPEND ENGINE_TEST_SOURCES
  engine/platform/ApplicationTest.cpp
  engine/platform/DeviceLanguageTest.cpp
  engine/platform/HostBridgeTest.cpp
  engine/platform/HostEntryPointsTest.cpp
  engine/platform/MessageBoxTest.cpp
  engine/platform/VideoPlayerTest.cpp
)
