list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/PlayareaViewTest.cpp
  game/activities/DressupViewTest.cpp
  game/activities/Diper_ViewTest.cpp
  game/activities/Bed_ViewTest.cpp
  game/activities/FoodViewTest.cpp
  game/activities/ToyViewBallTest.cpp
  game/activities/ToyViewPianoTest.cpp
  game/activities/ToyViewStackerTest.cpp
  game/activities/ToyViewTest.cpp
  game/activities/ToyViewToysTest.cpp
  game/activities/PlayGroundViewLadderTest.cpp
  game/activities/PlayGroundViewRidesTest.cpp
  game/activities/PlayGroundViewSlideTest.cpp
  game/activities/PlayGroundViewTest.cpp
)
