#pragma once

#include "settings/EffectPreviewScript.h"

#include <QWebEngineView>

namespace ob {

// The small browser of the Effect page that shows the sample popup of "Resource/EffectPreview.html"
// and plays the effects the page and its lists hand it as scripts.
class CEffectPreviewView : public QWebEngineView, public IEffectScriptRunner {
  Q_OBJECT

 public:
  explicit CEffectPreviewView(QWidget* parent = nullptr);

  // The preview page beside the library (about:blank when there is none). Nothing is created.
  static QString PreviewPagePath();
  void LoadPreviewPage();

  bool IsBusy() const override { return loading_; }
  void RunScript(const std::string& script) override;

  // Scripts run so far, newest last (kept for the window tests).
  const std::vector<std::string>& scriptsRun() const { return ran_; }

 signals:
  void previewReady();

 private:
  bool loading_ = false;
  std::vector<std::string> ran_;
};

}  // namespace ob
