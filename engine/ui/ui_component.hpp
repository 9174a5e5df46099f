#pragma once
// Base of the interface's components. Each registers its part in a table
// indexed by its handle slot, so the traversals that run every frame tell a
// graphic, a group or a rectangle from any other component with one array
// read instead of a chain of dynamic_casts.
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/handle.hpp"

namespace engine {

enum class UiPart : uint8_t { None, Rect, Canvas, Scaler, Group, Mask, Graphic, Control };

class UiComponent : public Component {
 public:
  UiPart Part() const { return part_; }

  // The part of any component (None for the game's own).
  static UiPart PartOf(const Component& c) {
    ObjectId id = c.Id();
    const auto& table = Table();
    if (id.index >= table.size()) return UiPart::None;
    const Entry& e = table[id.index];
    return e.generation == id.generation ? e.part : UiPart::None;
  }
  // The first component of type T on the object. T is one of the part
  // bases (UiRect, Canvas, CanvasScaler, CanvasGroup, Mask, Graphic,
  // Selectable), which name their parts in `static bool IsPart(UiPart)`.
  template <class T>
  static T* Find(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component& c = object.ComponentAt(i);
      if (T::IsPart(PartOf(c))) return static_cast<T*>(&c);
    }
    return nullptr;
  }

 protected:
  explicit UiComponent(UiPart part) : part_(part) { Register(); }
  UiComponent(const UiComponent& other) : Component(other), part_(other.part_) { Register(); }
  ~UiComponent() override { Table()[Id().index] = {}; }

 private:
  struct Entry {
    uint32_t generation = 0;
    UiPart part = UiPart::None;
  };
  static std::vector<Entry>& Table() {
    static std::vector<Entry> table;
    return table;
  }
  void Register() {
    ObjectId id = Id();
    auto& table = Table();
    if (id.index >= table.size()) table.resize(id.index + 1);
    table[id.index] = {id.generation, part_};
  }

  UiPart part_;
};

}  // namespace engine
