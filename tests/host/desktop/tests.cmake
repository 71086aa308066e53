list(APPEND HOST_TEST_SOURCES
  desktop/HostStandInTest.cpp
)
list(APPEND HOST_TEST_LIBS host_standin)
