list(APPEND GAME_TEST_SOURCES
  game/activities/ActivityPlaceholderTest.cpp
  game/activities/ActivitySceneTest.cpp
  game/activities/ToyViewBallTest.cpp
  game/activities/ToyViewPianoTest.cpp
  game/activities/ToyViewStackerTest.cpp
  game/activities/ToyViewTest.cpp
  game/activities/ToyViewToysTest.cpp
)
