list(APPEND ENGINE_SOURCES
  base/AutoreleasePool.cpp
  base/Clock.cpp
  base/Color.cpp
  base/Geometry.cpp
  base/Log.cpp
  base/Random.cpp
  base/Trace.cpp
  base/Ref.cpp
)
