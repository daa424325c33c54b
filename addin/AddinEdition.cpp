/*
 * Holds the fixed texts and switches of each build in a function-local static, made on the first
 * call and alive until exit, so the reference that an AddinContext keeps stays valid.
 */
#include "addin/AddinEdition.h"

namespace ob::addin {

// The settings name is the one EditionEW uses, so both builds read and write the same settings
// file.
const AddinEdition& EditionEW2() {
  static const AddinEdition e{"VelmoraWidgetEW2", "Software\\Microsoft\\Expression\\Web 2.0", "Velmora Widgets (EWD2)",
                              "Adding pop-up menu, Arbor ,scroller into page", 3, "VelmoraWidgetEW",
                              "Velmora Widgets Expression Web Add-in", "/product/orbalune/expression/update.php3",
                              false};
  return e;
}

const AddinEdition& EditionEW() {
  static const AddinEdition e{"VelmoraWidgetEW", "Software\\Microsoft\\Expression\\Web Designer", "Velmora Widgets (EWD)",
                              "Adding pop-up menu, Arbor, scroller into page", 3, "VelmoraWidgetEW",
                              "Velmora Widgets Expression Web Add-in", "/product/orbalune/expression/update.php3",
                              false};
  return e;
}

// Here olderHost is true; the key also spells out its HKEY_CURRENT_USER root, which becomes part
// of the section name as it stands.
const AddinEdition& EditionFP() {
  static const AddinEdition e{"VelmoraWidgetFP", "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\FrontPage",
                              "Velmora Widgets", "Adding pop-up menu, animate text, button into page", 3,
                              "VelmoraWidgetFP", "Velmora Widgets FrontPage Add-in", "/webtools/frontpage/update.php3",
                              true};
  return e;
}

}  // namespace ob::addin
