#pragma once

#include "addin/PageletIni.h"

#include <string>

namespace ob::addin {

// The time stamp in a new widget's file name: the automation date as text, up to 15 significant
// digits with a "." whatever the user's locale, so that a name never depends on who made it.
std::string WidgetStamp(double oleDate);

// A new widget's file name relative to the page's folder: "_pgtres\<stamp>_<ProgID>.pgt" for a
// menu, ".stm" for a tree widget, and "<stamp>_<ProgID>.vjc" in the page's folder for a scroller.
std::string WidgetFileName(WidgetType type, const std::string& stamp, const std::string& progId);

// The widget file named by the id of a widget's element: "velmora_widgets:" with hyphens for the
// "_pgtres" folder's backslash, or the earlier "Velmora Widgets:" with the name unchanged. Empty
// when the id names no widget, and also when the name would reach outside the page's folder (an
// absolute path, a drive or a ".." step): the id comes from the page, which anyone may have written.
std::string PgtFileFromMarkerId(const std::string& id);

}  // namespace ob::addin
