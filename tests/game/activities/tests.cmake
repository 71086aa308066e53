list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/PlayGroundViewLadderTest.cpp
  game/activities/PlayGroundViewRidesTest.cpp
  game/activities/PlayGroundViewSlideTest.cpp
  game/activities/PlayGroundViewTest.cpp
)
