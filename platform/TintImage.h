#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <string>

namespace ob {

// Makes a recoloured working copy of one picture in a file of its own: optionally brighter or
// darker, then coloured with the hue and saturation of a colour at a chosen strength. The file it
// saves belongs to the object: loading another picture or destroying the object deletes it, so a
// caller that wants to keep the result copies the file.
//
// A copy of a TintImage starts empty and assignment leaves the target as it is: the working file
// belongs to the object that made it, and a settings record that holds tint objects does not
// carry them along when it is copied.
class TintImage {
 public:
  TintImage() = default;
  TintImage(const TintImage&) {}
  TintImage& operator=(const TintImage&) { return *this; }
  virtual ~TintImage();

  // Deletes the previous output file and loads the picture (type found from the content).
  bool Load(const std::string& sourcePath);
  // color is a Windows colour value (red in the low byte); brightness -255..255, 0 for none;
  // percent 0..100 is the strength of the colour. False when nothing is loaded.
  bool Tint(std::uint32_t color, int brightness, int percent);
  // The name becomes its stem, "[n]" and its extension.
  void SetCounterName(int n);
  // Replaces a counter at the end of the name's stem by n.
  void SetNumberedName(int n);
  // Chooses a free name in the output folder: the source's title, "[0]", the extension, with
  // "[1]", "[2]", ... added before the extension while that name is taken.
  void MakeUniqueName();
  // Writes the tinted picture, in the source's file type, into the output folder (created when
  // missing) under the file name of the name. Returns the written path; empty on failure.
  std::string Save();

  // The folder Save writes into; set by the caller.
  std::string outputFolder;

  bool isLoaded() const { return loaded_; }
  const std::string& name() const { return name_; }
  const std::string& outputPath() const { return outputPath_; }
  const Image& sourcePicture() const { return source_; }
  const Image& workPicture() const { return work_; }

 private:
  void DeleteOutput();

  Image source_;
  Image work_;
  bool loaded_ = false;
  std::string name_;
  std::string outputPath_;
};

}  // namespace ob
