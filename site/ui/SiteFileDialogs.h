#pragma once

#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace ob {

// "Display|patterns|...||" as the string table writes file filters, in Qt's form
// ("Display (*.a *.b);;...").
QString QtFileFilter(std::string_view filter);

// A file chosen for saving, with the encoding index of the "Encoding Type:" choice (0 Default,
// 1 UTF-8); an empty path when cancelled.
struct SaveChoice {
  QString path;
  int encoding = 0;
};

// The save dialog of the site tools: overwrite prompt, default suffix and an encoding choice.
SaveChoice ChooseSaveFile(QWidget* parent, const QString& title, std::string_view filter, const QString& suffix,
                          const QString& initialName, int presetEncoding);

// Tests answer the file dialogs of the site tools through these instead of a real dialog.
struct SiteFileDialogHooks {
  std::function<SaveChoice(const QString& initialName, int presetEncoding)> save;
  std::function<QString()> open;
};
SiteFileDialogHooks& SiteFileDialogTestHooks();

// An existing file to open; empty when cancelled.
QString ChooseOpenFile(QWidget* parent, const QString& title, std::string_view filter, const QString& initial);

}  // namespace ob
