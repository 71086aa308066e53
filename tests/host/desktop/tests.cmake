list(APPEND HOST_TEST_SOURCES
  desktop/HostCallPrinterTest.cpp
  desktop/HostStandInTest.cpp
)
list(APPEND HOST_TEST_LIBS host_standin host_session)
