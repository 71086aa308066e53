list(APPEND SUPPORT_SOURCES
  support/TestSupport.cpp
)
