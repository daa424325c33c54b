#pragma once

#include <string>

namespace ob {

// Sections of the image library dialog.
enum ImageLibrarySection { kImageLibraryIcon = 0, kImageLibraryArrow = 1, kImageLibraryBackground = 2 };

// The three pictures of an item background and the tiling of its middle picture.
struct BackgroundImages {
  std::string left, middle, right;
  bool tileHorizontally = true;
  bool tileVertically = true;
};

// The library dialogs the settings pages open, each modal. The library windows install the
// designer's implementation; tests install their own. `owner` is the page's window.
class LibraryDialogs {
 public:
  virtual ~LibraryDialogs() = default;
  // The image library on one section: true with the chosen picture's path; false when cancelled or
  // nothing was chosen.
  virtual bool ChooseImage(int section, void* owner, std::string& path) = 0;
  // The background library: true with the chosen set of pictures.
  virtual bool ChooseBackground(void* owner, BackgroundImages& chosen) = 0;
  // The background item editor in its custom-images mode, filled with `images`: true with the
  // edited set.
  virtual bool EditBackgroundImages(void* owner, BackgroundImages& images) = 0;
};

// The dialogs pages use; null when none is installed (the library buttons then do nothing).
LibraryDialogs* GetLibraryDialogs();
void SetLibraryDialogs(LibraryDialogs* dialogs);

}  // namespace ob
