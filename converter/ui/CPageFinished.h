#pragma once

#include "converter/ui/CPropertyPageFixed.h"

#include <QList>

class QLabel;

namespace ob {

class CLinkLabel;

// The summary: how many pages fell into each result class, each with a link listing them.
class CPageFinished : public CPropertyPageFixed {
  Q_OBJECT
 public:
  explicit CPageFinished(CSheet* sheet);
  void initializePage() override;

  // The pages a link lists: every processed page whose result shares a bit with the mask.
  std::vector<std::string> PagesOf(int mask) const;
  // The link next to the number of that control (1018, 1020, 1024, 1025, 1027, 1028).
  CLinkLabel* link(int id) const;
  // The number shown by that control (1019, 1021, 1022, 1023, 1026, 1029).
  QLabel* count(int id) const;

 private:
  void OnLink(int id);
  QList<CLinkLabel*> links_;
  QList<QLabel*> counts_;
};

}  // namespace ob
