list(APPEND ENGINE_SOURCES
  platform/Application.cpp
  platform/DeviceLanguage.cpp
  platform/GLView.cpp
  platform/HostBridge.cpp
  platform/HostEntryPoints.cpp
  platform/InProcessHostBridge.cpp
  platform/MessageBox.cpp
  platform/VideoPlayer.cpp
)
