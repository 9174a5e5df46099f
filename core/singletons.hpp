#pragma once
// Lazily found single instances: a configuration asset of the bundle and an
// active component of the running scene. Two or more is a content error:
// reading Instance fails with InvalidOperationError and caches nothing.
#include <stdexcept>
#include <vector>

#include "engine/handle.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"

class InvalidOperationError : public std::logic_error {
 public:
  InvalidOperationError() : std::logic_error("") {}
};

template <class T>
class AssetSingleton : public engine::Asset {
 public:
  // The one asset of type T in the whole bundle, or null when there is none
  // (the next read searches again).
  static T* Instance() {
    if (T* cached = instance_.Get()) return cached;
    std::vector<T*> all = engine::Resources::LoadAll<T>("");
    if (all.size() > 1) throw InvalidOperationError();
    instance_ = all.empty() ? engine::Handle<T>() : engine::Handle<T>(all.front());
    return instance_.Get();
  }

 private:
  static inline engine::Handle<T> instance_{};
};

template <class T>
class ComponentSingleton {
 public:
  // The one active T of the current scene, or null when there is none.
  static T* Instance() {
    if (T* cached = instance_.Get()) return cached;
    std::vector<T*> all;
    if (engine::Scene* scene = engine::Scene::Current()) scene->FindComponents(all);
    std::erase_if(all, [](T* t) { return !t->IsActiveAndEnabled(); });
    if (all.size() > 1) throw InvalidOperationError();
    instance_ = all.empty() ? engine::Handle<T>() : engine::Handle<T>(all.front());
    return instance_.Get();
  }

 private:
  static inline engine::Handle<T> instance_{};
};
