# Host settings (Classes/bridge/HostConfig.h, generated) and the JNI shared
# library a Java host loads: babycare_jni, the whole game and the engine with
# the JNI natives. Included from Classes/CMakeLists.txt after the game target.

# The analytics property identifier: a configuration value, not code.
set(BABYCARE_ANALYTICS_PROPERTY_ID "XX-00000000-0" CACHE STRING
    "Analytics property identifier (two letters, a hyphen, eight digits, a hyphen, one digit)")
if(NOT BABYCARE_ANALYTICS_PROPERTY_ID MATCHES "^[A-Z][A-Z]-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9]$")
  message(FATAL_ERROR "BABYCARE_ANALYTICS_PROPERTY_ID \"${BABYCARE_ANALYTICS_PROPERTY_ID}\" is not of the form XX-00000000-0")
endif()

# JNI export names of the AndroidJNI natives: Java_<package>_AndroidJNI_<method>,
# the package with '/' as '_' and each '_' escaped as "_1" (the JNI rule).
if(NOT BABYCARE_JNI_PACKAGE MATCHES "^[A-Za-z][A-Za-z0-9_]*(/[A-Za-z][A-Za-z0-9_]*)*$")
  message(FATAL_ERROR "BABYCARE_JNI_PACKAGE \"${BABYCARE_JNI_PACKAGE}\" is not a slash-separated Java package of ASCII names")
endif()
string(REPLACE "_" "_1" _babycare_jni_mangled "${BABYCARE_JNI_PACKAGE}")
string(REPLACE "/" "_" _babycare_jni_mangled "${_babycare_jni_mangled}")
set(BABYCARE_ANDROIDJNI_JNI_PREFIX "Java_${_babycare_jni_mangled}_AndroidJNI_")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/bridge/HostConfig.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/bridge/HostConfig.h @ONLY)
target_include_directories(game PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/generated)

if(TARGET engine_jni)
  add_library(babycare_jni SHARED
    bridge/AndroidJNINatives.cpp
    bridge/AppActivityNatives.cpp
    bridge/PlintharVideoViewNatives.cpp
  )
  # The whole game and engine go in: the host reaches them only through the
  # natives and the start hook, which reference little of them directly.
  # (Raw linker options: the LINK_LIBRARY feature refuses a library that is
  # also linked plainly through another target's usage, as engine is.)
  target_link_libraries(babycare_jni PRIVATE engine_jni game engine babycare_warnings)
  target_link_options(babycare_jni PRIVATE "LINKER:--whole-archive" $<TARGET_FILE:game> $<TARGET_FILE:engine>
                      "LINKER:--no-whole-archive")
  target_include_directories(babycare_jni PRIVATE ${JNI_INCLUDE_DIRS})
  # A symbol the library needs but lacks fails the link, not the host's load.
  target_link_options(babycare_jni PRIVATE -Wl,--no-undefined)
endif()
