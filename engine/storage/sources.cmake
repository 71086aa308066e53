list(APPEND ENGINE_SOURCES
  storage/FileUtils.cpp
  storage/KeyValueStore.cpp
  storage/PropertyList.cpp
  storage/Value.cpp
)
list(APPEND ENGINE_PRIVATE_LIBS SQLite::SQLite3 pugixml::pugixml)
