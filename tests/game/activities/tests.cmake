list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/PlayareaViewTest.cpp
  game/activities/DressupViewTest.cpp
  game/activities/Diper_ViewTest.cpp
  game/activities/Bed_ViewTest.cpp
  game/activities/FoodViewTest.cpp
)
