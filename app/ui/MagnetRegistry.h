#pragma once

class QWidget;

namespace ob {

// Windows that take part in edge snapping between top-level windows. Entries detach themselves
// when their window is destroyed.
int AttachMagnet(QWidget* window, int margin, bool fixed);
// -1 for a negative index; otherwise the number of entries left.
int DetachMagnet(int index);
int MagnetCount();
void SetMagnetSnapDistance(int pixels);
int MagnetSnapDistance();

}  // namespace ob
