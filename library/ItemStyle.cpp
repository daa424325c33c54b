/*
 * Reads and writes menu item styles as ini files and keeps the settings record behind a loaded
 * style. Load and SaveToFile wrap the two file functions: those move the settings between the
 * record and the file's keys, while the class adds the folder, the error message and the members
 * kept outside the record, such as the description. Both directions walk the two states with the
 * same section names. textFormat is derived from the settings, so Load and CaptureItem refresh it
 * after changing them.
 */
#include "library/ItemStyle.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "model/ValueText.h"
#include "pgt/ImageSize.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <cerrno>
#include <cstdio>

namespace ob {

namespace {

constexpr const char* kMain = "Main";

const char* StateSection(int state) { return state == 0 ? "Mouse Over" : "Mouse Out"; }

// Versions compare as text, byte by byte, as they always have ("10.00" is older than "7.00").
bool AtLeast(const std::string& version, const char* than) { return IsVersionText(version) && version >= than; }

void ReadPicture(PathValue& value, const std::string& path, const char* section, const char* key) {
  // Relative values lie below the program folder; absolute ones stay as they are.
  value.ReadProfile(path, section, key, std::nullopt);
}

}  // namespace

bool IsVersionText(std::string_view text) {
  for (char c : text)
    if (!(c >= '0' && c <= '9') && c != '.') return false;
  return true;
}

std::string ImageSizeText(const std::string& path) {
  int width = 0, height = 0;
  if (path.empty() || !FileExists(path) || !GetImageSize(path, width, height)) return {};
  return std::to_string(width) + " * " + std::to_string(height);
}

// The name is read first, and a file without one is refused before other keys are read. By then
// the name in `s` is already overwritten, so a caller that must keep its settings passes a spare
// record, as Load does.
bool ReadItemStyleFile(ItemSettings& s, const std::string& path, ItemStyle* style) {
  s.a.text.ReadProfile(path, kMain, "Name");
  if (s.a.text.Value().empty()) return false;
  // A file without a version counts as 4.00, below both gates: its newer keys are not read and the
  // record keeps the values it came with. Text that is no version, such as "9.00b", closes both
  // gates too.
  const std::string version = ReadIniText(path, kMain, "Version", "4.00");
  const bool v7 = AtLeast(version, "7.00");
  const bool v9 = AtLeast(version, "9.00");

  s.general.align_h.ReadProfile(path, kMain, "TextHorzAlign");
  s.general.align_v.ReadProfile(path, kMain, "TextVertAlign");
  s.border.style.ReadProfile(path, kMain, "BorderStyle");
  s.border.width.ReadProfile(path, kMain, "BorderWidth");
  if (v7) {
    s.icon.width.ReadProfile(path, kMain, "IconWidth");
    s.icon.height.ReadProfile(path, kMain, "IconHeight");
    s.icon.border.ReadProfile(path, kMain, "IconBorder");
    // Plain numbers: -1 (no fixed size) is what an absent key means.
    s.general.height.Set(ReadIniInt(path, kMain, "ItemHeight", -1));
    s.general.width.Set(ReadIniInt(path, kMain, "ItemWidth", -1));
    // For a file below 7.00 the padding stays as the caller set it.
    if (style) style->padding = ReadIniInt(path, kMain, "Padding", 5);
  }

  FontSettings& f = s.font;
  // The state picks the section and the half of the record together: 0 fills the out members, 1
  // the over members.
  for (int state = 0; state < 2; ++state) {
    const char* sec = StateSection(state);
    s.background.transparent(state).ReadProfile(path, sec, "BackgroundColorTransparent");
    s.background.color(state).ReadProfile(path, sec, "BackgroundColor");
    s.border.synchronize(state).ReadProfile(path, sec, "BorderUseSameColor");
    s.border.color(state).ReadProfile(path, sec, "BorderColors", "BorderColorLeft", "BorderColorTop",
                                      "BorderColorRight", "BorderColorBottom");
    (state ? f.over_face : f.out_face).ReadProfile(path, sec, "FontFace");
    (state ? f.over_size : f.out_size).ReadProfile(path, sec, "FontSize", "FontSizeUnit");
    f.underline[state].ReadProfile(path, sec, "FontUnderLine");
    (state ? f.over_color : f.out_color).ReadProfile(path, sec, "FontColor");
    f.overline[state].ReadProfile(path, sec, "FontOverline");
    f.line_through[state].ReadProfile(path, sec, "FontLineThrough");
    f.bold[state].ReadProfile(path, sec, "FontBold");
    f.italic[state].ReadProfile(path, sec, "FontItalic");
    if (v7) {
      ReadPicture(state ? s.icon.over : s.icon.out, path, sec, "Icon");
      ReadPicture(s.background.image(state), path, sec, "BackgroundImage");
      s.background.tile(state).ReadProfile(path, sec, "BackgroundRepeat");
    }
    if (v9) {
      ReadPicture(s.background.image_left(state), path, sec, "LeftImage");
      ReadPicture(s.background.image_right(state), path, sec, "RightImage");
      // Item-wide values kept in both sections: the later one read ([Mouse Out]) stands.
      s.background.left_image_max_with.ReadProfile(path, sec, "BgLeftMaxWidth");
      s.background.right_image_max_with.ReadProfile(path, sec, "BgRightMaxWidth");
      s.background.image_max_height.ReadProfile(path, sec, "BgMaxHeight");
    }
  }
  return true;
}

// Stamps the file 9.00 so that both gates of the reader open for the keys written here. The name
// comes from `style`, not from the record's own text, so the two can differ until the file is
// loaded. `s` is changed as well, since its pictures are read again at the end.
bool WriteItemStyleFile(ItemSettings& s, const std::string& path, const ItemStyle& style) {
  // The name is written with its line breaks escaped, the form it is read in, so it comes back as
  // it was instead of failing the write.
  if (!WriteIniString(path, kMain, "Version", "9.00") ||
      !WriteIniString(path, kMain, "Name", EscapeProfileText(style.name)) ||
      !WriteIniString(path, kMain, "Description", style.description))
    return false;

  s.general.align_h.WriteProfile(path, kMain, "TextHorzAlign");
  s.general.align_v.WriteProfile(path, kMain, "TextVertAlign");
  s.border.style.WriteProfile(path, kMain, "BorderStyle");
  s.border.width.WriteProfile(path, kMain, "BorderWidth");
  s.icon.width.WriteProfile(path, kMain, "IconWidth");
  s.icon.height.WriteProfile(path, kMain, "IconHeight");
  s.icon.border.WriteProfile(path, kMain, "IconBorder");
  // Written as plain numbers to match the reader, which takes them through ReadIniInt, so -1 for
  // no fixed size comes back as -1.
  WriteIniText(path, kMain, "ItemWidth", std::to_string(s.general.width.Get()));
  WriteIniText(path, kMain, "ItemHeight", std::to_string(s.general.height.Get()));
  WriteIniText(path, kMain, "Padding", std::to_string(style.padding));

  FontSettings& f = s.font;
  for (int state = 0; state < 2; ++state) {
    const char* sec = StateSection(state);
    (state ? f.over_face : f.out_face).WriteProfile(path, sec, "FontFace");
    (state ? f.over_color : f.out_color).WriteProfile(path, sec, "FontColor");
    (state ? f.over_size : f.out_size).WriteProfile(path, sec, "FontSize", "FontSizeUnit");
    s.background.transparent(state).WriteProfile(path, sec, "BackgroundColorTransparent");
    s.background.color(state).WriteProfile(path, sec, "BackgroundColor");
    s.border.color(state).WriteProfile(path, sec, "BorderColors", "BorderColorLeft", "BorderColorTop",
                                       "BorderColorRight", "BorderColorBottom");
    s.border.synchronize(state).WriteProfile(path, sec, "BorderUseSameColor");
    f.bold[state].WriteProfile(path, sec, "FontBold");
    f.italic[state].WriteProfile(path, sec, "FontItalic");
    f.underline[state].WriteProfile(path, sec, "FontUnderLine");
    f.overline[state].WriteProfile(path, sec, "FontOverline");
    f.line_through[state].WriteProfile(path, sec, "FontLineThrough");
    // Every picture whose name clashes with a different file already there is copied under a
    // counted name, the icon too: naming the file that is there would show another picture.
    (state ? s.icon.over : s.icon.out).WriteProfile(path, sec, "Icon", std::nullopt, true);
    s.background.image(state).WriteProfile(path, sec, "BackgroundImage", std::nullopt, true);
    s.background.tile(state).WriteProfile(path, sec, "BackgroundRepeat");
    s.background.image_left(state).WriteProfile(path, sec, "LeftImage", std::nullopt, true);
    s.background.image_right(state).WriteProfile(path, sec, "RightImage", std::nullopt, true);
    // The same item-wide value goes into both sections, so it does not matter that the reader lets
    // the second one win.
    s.background.left_image_max_with.WriteProfile(path, sec, "BgLeftMaxWidth");
    s.background.right_image_max_with.WriteProfile(path, sec, "BgRightMaxWidth");
    s.background.image_max_height.WriteProfile(path, sec, "BgMaxHeight");
  }

  // The style now names the copies in its companion folder.
  for (int state = 0; state < 2; ++state) {
    // Has to follow the writing, because it reads the picture keys that the loop above produced.
    // Without it the record would keep the picture paths it had before the save.
    const char* sec = StateSection(state);
    ReadPicture(state ? s.icon.over : s.icon.out, path, sec, "Icon");
    ReadPicture(s.background.image(state), path, sec, "BackgroundImage");
    ReadPicture(s.background.image_left(state), path, sec, "LeftImage");
    ReadPicture(s.background.image_right(state), path, sec, "RightImage");
  }
  return true;
}

// Gathers everything in locals and assigns it only after the read has succeeded, so a failed load
// leaves the style as it was. Padding passes through `scratch`, whose default of 5 stands for a
// file below 7.00; the style's former padding is not carried over.
bool ItemStyle::Load(const std::string& path) {
  auto fresh = std::make_unique<ItemSettings>();
  std::string desc = ReadIniText(path, kMain, "Description", "");
  int pad = padding;
  ItemStyle scratch;
  if (!ReadItemStyleFile(*fresh, path, &scratch)) return false;
  pad = scratch.padding;
  settings = std::move(fresh);
  description = std::move(desc);
  padding = pad;
  // Needs the new settings in place, as it takes the alignment from them.
  UpdateTextFormat();
  name = settings->a.text.Value();
  filePath = path;
  return true;
}

void ItemStyle::CaptureItem(const ItemSettings& itemSettings) {
  if (!settings) settings = std::make_unique<ItemSettings>();
  settings->Assign(itemSettings);
  UpdateTextFormat();
}

// A style without settings is saved with those of a fresh record, since the writer needs one to
// work on. The folder is made before the file is written, and a path without a folder part skips
// that step.
bool ItemStyle::SaveToFile(const std::string& path) {
  if (!settings) settings = std::make_unique<ItemSettings>();
  const std::string folder = GetPathFolderNoSlash(path);
  if (!folder.empty() && !CreateFolderTree(folder)) {
    MessageBoxLastError();
    return false;
  }
  // Cleared so that an error left by an earlier call is not taken for the cause of this one.
  errno = 0;
  if (!WriteItemStyleFile(*settings, path, *this)) {
    // A write can fail without setting errno; a permission error then stands in, so that there is
    // an error to show.
    if (errno == 0) errno = EACCES;
    MessageBoxLastError();
    return false;
  }
  filePath = path;
  return true;
}

// Builds the flags anew from both alignments: horizontal 2 with vertical 0 gives right and top,
// 0x822. Other horizontal values than 0 and 2 centre the text, while other vertical values than 1
// and 2 put it at the top. Without settings both count as 1, which gives 0x825.
void ItemStyle::UpdateTextFormat() {
  unsigned format = kStyleTextSingleLine | kStyleTextNoPrefix;
  const int h = settings ? settings->general.align_h.Get() : 1;
  const int v = settings ? settings->general.align_v.Get() : 1;
  if (h == 0) format |= kStyleTextLeft;
  else if (h == 2) format |= kStyleTextRight;
  else format |= kStyleTextCenter;
  if (v == 1) format |= kStyleTextVCenter;
  else if (v == 2) format |= kStyleTextBottom;
  else format |= kStyleTextTop;
  textFormat = format;
}

}  // namespace ob
