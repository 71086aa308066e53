#pragma once

// The factories every screen and activity class shares: `create` makes a
// layer (allocate, `init`, hand it to reference counting) and
// `createScene` a new scene holding one. A class with a private
// constructor names `SceneFactory` a friend:
//
//   static Diper_View* create() { return createInitialized<Diper_View>(); }
//   static engine::Scene* createScene() { return createSceneWith<Diper_View>(); }
//   ...
//  private:
//   friend class SceneFactory;
//   Diper_View() = default;
//
// Game thread only.

#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

/// Reaches the private constructor and `init` of the classes that befriend it.
class SceneFactory {
 public:
  /// A new `T` initialised with `init(args...)`, autoreleased; null (the
  /// object released again) when `init` returns false.
  template <typename T, typename... Args>
  static T* create(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
      object->release();
      return nullptr;
    }
    return engine::autoreleased(object);
  }
};

/// See `SceneFactory::create`.
template <typename T, typename... Args>
T* createInitialized(Args&&... args) {
  return SceneFactory::create<T>(std::forward<Args>(args)...);
}

/// A new autoreleased scene holding a new `T` (made by `T::create()`) at
/// z 0, or an empty scene, never holding a null layer, when it cannot be
/// built.
template <typename T>
engine::Scene* createSceneWith() {
  engine::Scene* scene = engine::Scene::create();
  if (T* layer = T::create()) scene->addChild(layer);
  return scene;
}
