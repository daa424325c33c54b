#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ob {

// A file dialog the frame shows; tests answer it through a responder instead.
struct FileDialogRequest {
  bool save = true;
  std::string proposed;       // file name or path to start with; a path ending in "/" is a folder
  std::string filter;         // "Name (*.x)|*.x|..." pairs as the frame's filters read
  std::string defaultSuffix;  // without the dot
  bool encodingChoice = false;  // offer the encoding combo (0 default, 1 UTF-8 with byte-order mark)
  bool pictures = false;        // an image dialog: the file list shows thumbnails
};

struct FileDialogAnswer {
  std::string path;  // empty: cancelled
  int encoding = 0;
};

FileDialogAnswer AskFile(QWidget* parent, const FileDialogRequest& request);
// Replaces the dialogs (null restores them).
void SetFileDialogResponder(std::function<FileDialogAnswer(const FileDialogRequest&)> responder);

}  // namespace ob
