list(APPEND GAME_SOURCES
  activities/ActivityPlaceholder.cpp
  activities/ActivityScene.cpp
  activities/BathPlayarea.cpp
  activities/BathView.cpp
  activities/Bed_View.cpp
  activities/Diper_View.cpp
  activities/DressupView.cpp
  activities/FoodView.cpp
  activities/FoodViewFeeding.cpp
  activities/PlayGroundView.cpp
  activities/PlayareaView.cpp
  activities/ToyView.cpp
  activities/ToyViewBall.cpp
  activities/ToyViewPiano.cpp
  activities/ToyViewStacker.cpp
  activities/ToyViewToys.cpp
)
