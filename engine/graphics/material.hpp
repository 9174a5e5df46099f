#pragma once
// How a sub-mesh is shaded: a shader kind and named colour properties.
// "_BaseColor" always exists (white unless set) and multiplies the vertex
// colours; "_EmissionColor" (black unless set) is added after lighting.
// Other names may be set and read freely; the shaders ignore them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class ShaderKind : uint8_t {
  Lit,          // sun, sky ambient, rim and fog
  Unlit,        // the colour as it stands, with fog
  Transparent,  // lit, alpha-blended by the base colour's alpha
};

class Material {
 public:
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kEmissionColor = "_EmissionColor";

  explicit Material(ShaderKind kind = ShaderKind::Lit, Color baseColor = {1, 1, 1, 1});

  ShaderKind Kind() const { return kind_; }
  void SetKind(ShaderKind kind) { kind_ = kind; }

  bool HasColor(std::string_view name) const { return Find(name) != nullptr; }
  // The property's colour; fallback when the material has no such property.
  Color GetColor(std::string_view name, Color fallback = {0, 0, 0, 0}) const;
  // Sets (adding it when missing) the named property.
  void SetColor(std::string_view name, Color color);

  // A stable index for the named property (added, transparent black, when
  // missing), for code that sets it every frame such as a tween.
  int PropertyIndex(std::string_view name);
  Color ColorAt(int index) const;
  void SetColorAt(int index, Color color);

  // The two properties the shaders read, without a lookup by name.
  Color BaseColor() const { return properties_[0].color; }
  Color EmissionColor() const { return properties_[1].color; }

 private:
  struct Property {
    std::string name;
    Color color;
  };
  const Property* Find(std::string_view name) const;

  ShaderKind kind_;
  std::vector<Property> properties_;  // [0] "_BaseColor", [1] "_EmissionColor", then the rest
};

}  // namespace engine
