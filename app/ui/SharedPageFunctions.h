#pragma once

#include <string>

class QLineEdit;
class QWidget;

namespace ob {

// Small helpers many settings pages share.

// Enables the control unless the open menu is a Tab menu (then disables it). Nothing without a
// page, a control or an open menu.
void EnableUnlessTabMenu(QWidget* page, QWidget* control);
// The two state captions: "Normal" and "Select" for a Tab menu, "Mouse out" and "Mouse over" for
// every other type (a missing control is skipped); the dialog is repainted.
void SetStateCaptions(QWidget* dialog, QWidget* a, QWidget* b);
// The image file dialog of a path box holding `current`: it starts in the folder of the file the
// box names when that is an existing absolute path, else where the user last took a file. The
// chosen path; empty when cancelled.
std::string ChooseImageFile(QWidget* dialog, const std::string& current);
// Lets the user pick an image for the path box (starting in the folder of the file it names when
// that is an existing absolute path). On OK the box takes the chosen path and, when size boxes are
// given and the picture's size can be read, they take its width and height. Cancel changes nothing.
// True when a file was chosen.
bool BrowseImageFile(QLineEdit* path, QWidget* dialog, QWidget* width, QWidget* height);

}  // namespace ob
