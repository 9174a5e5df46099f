#pragma once
// Lazily found single instances: a configuration asset of the bundle and an
// active component of the running scene. Two or more is a content error:
// reading Instance fails with InvalidOperationError and caches nothing.
//
// The game reads them through Find, which never throws: more than one is
// reported once on standard error, naming the assets, and reads as none; a
// lookup that found nothing (or too many) is not repeated until the bundle
// is loaded again, so a game without the asset does not search the whole
// bundle on every read.
#include <cstdio>
#include <stdexcept>
#include <string>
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

  // The one asset, or null when there is none or more than one.
  static T* Find() {
    if (T* cached = instance_.Get()) return cached;
    if (searchedGeneration_ == engine::Resources::Generation()) return nullptr;
    searchedGeneration_ = engine::Resources::Generation();
    std::vector<T*> all = engine::Resources::LoadAll<T>("");
    if (all.size() > 1) {
      std::string names;
      for (const T* asset : all) names += (names.empty() ? "" : ", ") + asset->Path();
      std::fprintf(stderr, "lanecode: more than one %s asset (%s): none is used\n", T::kTypeName, names.c_str());
      return nullptr;
    }
    instance_ = all.empty() ? engine::Handle<T>() : engine::Handle<T>(all.front());
    return instance_.Get();
  }

  // Makes asset the instance, without a search: the content layer's choice
  // among duplicates, or its built-in stand-in for a missing asset. It must
  // live as long as it is read; once it is gone, reads search again.
  static void Adopt(T* asset) { instance_ = engine::Handle<T>(asset); }

 private:
  static inline engine::Handle<T> instance_{};
  static inline int searchedGeneration_ = -1;
};

template <class T>
class ComponentSingleton {
 public:
  // The one active T of the current scene, or null when there is none.
  static T* Instance() {
    if (T* cached = instance_.Get()) return cached;
    std::vector<T*> all = Active();
    if (all.size() > 1) throw InvalidOperationError();
    instance_ = all.empty() ? engine::Handle<T>() : engine::Handle<T>(all.front());
    return instance_.Get();
  }

  // The one active T, or null when there is none or more than one (which is
  // reported once).
  static T* Find() {
    if (T* cached = instance_.Get()) return cached;
    std::vector<T*> all = Active();
    if (all.size() > 1) {
      static bool reported = false;
      if (!reported) {
        std::string names;
        for (const T* t : all) names += (names.empty() ? "" : ", ") + t->gameObject().Name();
        std::fprintf(stderr, "lanecode: one component is active on several objects (%s): none is used\n",
                     names.c_str());
      }
      reported = true;
      return nullptr;
    }
    instance_ = all.empty() ? engine::Handle<T>() : engine::Handle<T>(all.front());
    return instance_.Get();
  }

 private:
  static std::vector<T*> Active() {
    std::vector<T*> all;
    if (engine::Scene* scene = engine::Scene::Current()) scene->FindComponents(all);
    std::erase_if(all, [](T* t) { return !t->IsActiveAndEnabled(); });
    return all;
  }
  static inline engine::Handle<T> instance_{};
};
