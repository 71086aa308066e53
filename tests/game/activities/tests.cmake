list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/BathPlayareaCoverageTest.cpp
  game/activities/BathPlayareaTest.cpp
  game/activities/BathPlayareaToolsTest.cpp
  game/activities/BathViewTest.cpp
)
