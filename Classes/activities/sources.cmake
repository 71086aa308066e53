list(APPEND GAME_SOURCES
  activities/ActivityPlaceholder.cpp
  activities/ActivityScene.cpp
  activities/BathPlayarea.cpp
  activities/BathPlayareaSteps.cpp
  activities/BathPlayareaTools.cpp
  activities/BathView.cpp
  activities/Bed_View.cpp
  activities/Diper_View.cpp
  activities/DressupView.cpp
  activities/FoodView.cpp
  activities/PlayGroundView.cpp
  activities/PlayareaView.cpp
  activities/ToyView.cpp
)
