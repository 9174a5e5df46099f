#pragma once
// The allow-list of savable classes a document's type tag may name: the
// game's own classes, by bare class name, in the game's module. Nothing else
// resolves, whatever the document says.
#include <memory>
#include <string_view>

class Savable;

namespace SaveSystem::Internal {

inline constexpr std::string_view kModuleName = "Lanecode";

using SavableFactory = std::unique_ptr<Savable> (*)();

// The factory of the class, or null when the module is not the game's or the
// class is not on the list.
SavableFactory FindSavableClass(std::string_view moduleName, std::string_view className);

}  // namespace SaveSystem::Internal
