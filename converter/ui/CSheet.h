#pragma once

#include "converter/ConversionRun.h"
#include "converter/ConverterSettings.h"
#include "converter/PageList.h"

#include <QWizard>

#include <memory>
#include <string>
#include <vector>

class QStandardItemModel;

namespace ob {

class CPageWelcome;
class CPageImportInfo;
class CPageAddFiles;
class CPageSettings;
class CPageConvert;
class CPageCopySupportFiles;
class CPageFinished;

// The converter wizard. It owns what its pages share: the page list (shown by the Add Files and
// Convert pages through one model), the options, the run with its counters and support folders.
class CSheet : public QWizard {
  Q_OBJECT
 public:
  enum PageId { kWelcome, kImportInfo, kAddFiles, kSettings, kConvert, kCopySupportFiles, kFinished };
  // Columns of the page list.
  enum Column { kFileColumn = 0, kStatusColumn = 1 };
  static constexpr int kCodeRole = Qt::UserRole + 1;

  // The one wizard of the program, made on first use.
  static CSheet* GetInstance();
  // Deletes it (its options are written then).
  static void DeleteInstance();

  explicit CSheet(QWidget* parent = nullptr);
  ~CSheet() override;

  PageList& pages() { return pages_; }
  const PageList& pages() const { return pages_; }
  QStandardItemModel* fileList() const { return model_; }
  ConverterOptions& options() { return options_; }
  // The run, made when the Convert page starts it; null before.
  ConversionRun* run() const { return run_.get(); }
  ConversionRun& StartRun();
  const std::vector<std::string>& supportSources() const { return sources_; }
  // Pages in the list when the run started.
  int total = 0;
  // What converts one page (tests put their own in front of it).
  ConversionRun::Converter converter = ConvertFile;

  // Appends a page row; false for a duplicate.
  bool AddPagePath(const std::string& path);
  // Removes the rows (any order).
  void RemoveRows(std::vector<int> rows);
  // Shows a page's result (0: being converted) in its row.
  void SetRowResult(int row, int code);

  CPageConvert* convertPage() const { return convert_; }
  CPageAddFiles* addFilesPage() const { return addFiles_; }
  CPageCopySupportFiles* copyPage() const { return copy_; }
  CPageFinished* finishedPage() const { return finished_; }

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PageList pages_;
  QStandardItemModel* model_;
  ConverterOptions options_;
  std::unique_ptr<ConversionRun> run_;
  std::vector<std::string> sources_;
  CPageAddFiles* addFiles_ = nullptr;
  CPageConvert* convert_ = nullptr;
  CPageCopySupportFiles* copy_ = nullptr;
  CPageFinished* finished_ = nullptr;
};

}  // namespace ob
