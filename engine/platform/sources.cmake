list(APPEND ENGINE_SOURCES
  platform/Application.cpp
  platform/DeviceLanguage.cpp
  platform/GLView.cpp
  platform/MessageBox.cpp
)
