#include "script/DecorationTint.h"

#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/TintImage.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void TintDecorations(MenuPagelet& document, PopupSettings& popup) {
  for (int k = 0; k < kDecorationCount; ++k) {
    PathValue& picture = popup.decorationImage[k];
    const bool corner = k % 2 == 0;
    const int light = popup.decorationLight[k].Get();
    const int blend = popup.decorationBlend[k].Get();
    const bool pending = popup.positionFlags[k] != 0;
    const bool wanted = corner ? ((pending && light != 0) || blend > 0) : (pending && (light != 0 || blend > 0));
    if (!wanted) continue;
    // The tint is made from the picture as the user chose it (the library text), so that tinting
    // again never works on an earlier tinted copy.
    const std::string& chosen = picture.library.Value();
    const std::string source = IsFile(chosen) ? chosen : picture.GetPath();
    if (!IsFile(source)) continue;
    TintImage& tint = popup.TintedPicture(k);
    // Without the chosen picture the shown one may be this object's own earlier output, which
    // loading would delete: leave it as it is.
    if (source == tint.outputPath()) continue;
    const std::string before = picture.GetPath();
    std::string saved;
    if (tint.Load(source)) {
      tint.outputFolder = document.tmpImageFolder;
      const ColorRef colour = popup.decorationColor[k].ToColorRef();
      // No colour: only the brightness changes.
      if (tint.Tint(static_cast<std::uint32_t>(colour < 0 ? 0 : colour), light, colour < 0 ? 0 : blend)) {
        tint.MakeUniqueName();
        saved = tint.Save();
      }
    }
    if (saved.empty()) {
      // A failed tint never takes the picture away: when loading removed the earlier tinted copy
      // the picture falls back to the one it was made from.
      if (!IsFile(before)) picture.SetPath(source);
      continue;
    }
    picture.SetPath(saved);
    popup.positionFlags[k] = 0;
    document.resourcesCollected = false;
  }
}

}  // namespace ob
