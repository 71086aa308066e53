#pragma once

namespace engine {

/// Defined by the game (not by the engine): registers its application
/// factory (`Application::setFactory`) and does nothing else. A host calls it
/// once, before it starts the application: the JNI library from JNI_OnLoad,
/// on the thread that loads it; in-process hosts at start-up.
void applicationStartHook();

}  // namespace engine
