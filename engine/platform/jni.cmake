# The JNI side of the platform layer (the VM, the host bridge over it, the
# library's load hook, the renderer's natives). It goes only into the shared
# library a Java host loads (Classes/bridge/jni.cmake), never into the engine
# library, so only these files see jni.h.
if(JNI_FOUND)
  add_library(engine_jni OBJECT
    platform/JniHostBridge.cpp
    platform/JniSupport.cpp
    platform/PlintharRendererNatives.cpp
  )
  target_include_directories(engine_jni PUBLIC ${JNI_INCLUDE_DIRS})
  target_link_libraries(engine_jni PUBLIC engine PRIVATE babycare_warnings)
endif()
