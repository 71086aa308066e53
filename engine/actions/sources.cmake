list(APPEND ENGINE_SOURCES
  actions/Action.cpp
  actions/ActionManager.cpp
  actions/CompositeActions.cpp
  actions/EaseActions.cpp
  actions/InstantActions.cpp
  actions/IntervalActions.cpp
)
