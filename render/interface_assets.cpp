#include "render/interface_assets.hpp"

namespace render {

void InterfaceAssets::Load(const std::string& fontDirectory) {
  icons.Bake();
  if (fontDirectory.empty()) return;
  // Distinguish the two fonts' atlases in the interface's texture ids.
  regular.SetTextureKey(1);
  bold.SetTextureKey(2);
  std::string error;
  regularLoaded = regular.Load(fontDirectory + "/DejaVuSans.ttf", error);
  if (!regularLoaded) problems += error + "; text is not drawn\n";
  boldLoaded = bold.Load(fontDirectory + "/DejaVuSans-Bold.ttf", error);
  if (!boldLoaded) problems += error + "; bold text is not drawn\n";
}

}  // namespace render
