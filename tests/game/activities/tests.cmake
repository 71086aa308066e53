list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/FoodViewTest.cpp
)
