/*
 * Restyles a copy of the user's menu after a template and previews it. The checks in the tree
 * write into flags_, RefreshPreview applies the template under those flags, and the restyled menu
 * passes through a preview document that turns it into a page for the browser. The result then
 * waits in result_ until the owner takes it with Commit. Setup and SetTemplatePath only store
 * their arguments, so the owner calls both and then RefreshPreview.
 */
#include "library/ui/CDlgGCMenuTemplate.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/CheckTrees.h"
#include "controls/ui/PlainLabel.h"
#include "library/TemplateStore.h"
#include "library/ui/TemplatePreview.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "platform/StringTable.h"
#include "script/PreviewPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ob {
namespace {

constexpr unsigned kSelectTemplate = 113, kPreviewFailed = 51012;

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

}  // namespace

CDlgGCMenuTemplate::CDlgGCMenuTemplate(QWidget* parent)
    : QWidget(parent), tree_(new CCheckNotifyTreeCtrl(this)), preview_(new TemplatePreview(this)) {
  setObjectName("CDlgGCMenuTemplate");
  {
    // The guard is in place whenever this page creates, opens or destroys a MenuPagelet. The block
    // ends it once the document exists.
    KeepMenuFolder keep;
    previewDocument_ = std::make_unique<MenuPagelet>();
  }
  tree_->setObjectName("groupTree");
  auto* applyLabel = new PlainLabel(tr("&Apply styles defined  in this template to:"), this);
  applyLabel->setBuddy(tree_);
  auto* effectLabel = new PlainLabel(tr("Effect after applied this template:"), this);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("pageOk");
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("pageCancel");

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(applyLabel, 0, 0);
  grid->addWidget(effectLabel, 0, 1);
  grid->addWidget(tree_, 1, 0);
  grid->addWidget(preview_, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  tree_->setMinimumWidth(190);
  tree_->setMaximumWidth(260);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  // The tree is built before checksChanged is connected, so setting the starting checks does not
  // start a refresh.
  BuildGroupTree();
  // A result made under the old flags no longer matches the checks, so it is dropped and built
  // again.
  connect(tree_, &CCheckNotifyTreeCtrl::checksChanged, this, [this] {
    result_ = {};
    RefreshPreview();
  });
  connect(ok_, &QPushButton::clicked, this, &CDlgGCMenuTemplate::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &CDlgGCMenuTemplate::rejected);
}

// The document is reset by hand while the guard is still alive. Left to the normal destruction of
// members, it would go after the guard had ended. Its preview file is deleted first, since that
// call needs the document.
CDlgGCMenuTemplate::~CDlgGCMenuTemplate() {
  KeepMenuFolder keep;
  if (previewDocument_) DeletePreviewFile(*previewDocument_);
  previewDocument_.reset();
}

// Builds the tree from a table in which kApplyGroupCount as a row's own value means it has no flag
// itself. Row 1101 is such a heading with two children, while 1105 has no children and carries the
// scrolling flag directly.
void CDlgGCMenuTemplate::BuildGroupTree() {
  struct Group {
    unsigned id;
    std::vector<std::pair<unsigned, TemplateStyleGroup>> children;
    TemplateStyleGroup own;
    bool checked;
  };
  const Group groups[] = {
      {1101, {{1102, kApplyGeneral}, {1103, kApplyAdvanced}}, kApplyGroupCount, false},
      {1105, {}, kApplyScrolling, false},
      {1201,
       {{1202, kApplyArrangement}, {1203, kApplyTransparency}, {1204, kApplySpacing}, {1205, kApplyPadding},
        {1206, kApplyBackgroundColor}, {1207, kApplyBackgroundImage}, {1208, kApplyBorder}, {1209, kApplyArrow},
        {1210, kApplyEffect}, {1211, kApplyShadow}, {1212, kApplySurround}, {1213, kApplyMultiColumn}},
       kApplyGroupCount, true},
      {1301, {{1302, kApplyFont}, {1303, kApplyIcon}, {1304, kApplyItemBackground}, {1305, kApplyItemBorder}},
       kApplyGroupCount, true},
      {1401, {}, kApplySeparator, true},
  };
  flags_.fill(1);
  std::vector<std::pair<QTreeWidgetItem*, bool>> tops;
  for (const Group& g : groups) {
    auto* top = new QTreeWidgetItem(tree_, QStringList(Text(g.id)));
    top->setData(0, Qt::CheckStateRole, Qt::Unchecked);
    // The tree gets the address of the flag, not its value, so flags_ must stay where it is for as
    // long as the tree is in use.
    if (g.own != kApplyGroupCount) CCheckNotifyTreeCtrl::SetRecord(top, &flags_[g.own]);
    for (const auto& [id, flag] : g.children) {
      auto* child = new QTreeWidgetItem(top, QStringList(Text(id)));
      child->setData(0, Qt::CheckStateRole, Qt::Unchecked);
      CCheckNotifyTreeCtrl::SetRecord(child, &flags_[flag]);
    }
    top->setExpanded(true);
    // The checks are remembered and applied after the loop, when all rows and their flag records
    // exist.
    tops.emplace_back(top, g.checked);
  }
  // The starting checks go through the tree's own check operation, which writes the flags.
  for (auto [item, checked] : tops) tree_->SetCheck(item, checked);
}

void CDlgGCMenuTemplate::Setup(const MenuNode* userRoot, const GlobalSettings* userSettings) {
  userRoot_ = userRoot;
  userSettings_ = userSettings;
}

// The old result is dropped first, so each early return leaves the page without one and OK is
// refused. The user's menu and settings are read afresh at every call, so later changes to them
// show up at the next refresh.
bool CDlgGCMenuTemplate::RefreshPreview() {
  result_ = {};
  if (templatePath_.empty() || !userRoot_ || !userSettings_) return false;
  // Declared before the template document so that it is destroyed after it.
  KeepMenuFolder keep;
  MenuPagelet templ;
  if (!OpenTemplateFile(templ, templatePath_)) return false;
  TemplateStyleApplier applier(flags_);
  TemplateStyleApplier::Result result =
      applier.Apply(*userRoot_, *userSettings_, *templ.GetRootNode(), *templ.GetGlobalSettings());

  // The preview document borrows the result for one page and gives it back.
  MenuPagelet& page = *previewDocument_;
  // The file of the previous preview is removed before the document receives a new menu and makes
  // its next page.
  DeletePreviewFile(page);
  page.ReplaceModel(std::move(result.root), std::move(result.settings));
  const std::string path = MakePreviewFile(page, {}, true);
  // The model is taken back before the path is tested, so the preview document gives it up on
  // failure too. Only then is the result either dropped or kept for Commit.
  auto [root, settings] = page.model().Release();
  result_.root = std::move(root);
  result_.settings = std::move(settings);
  if (path.empty()) {
    result_ = {};
    MessageBoxResource(MB_OK, kPreviewFailed);
    return false;
  }
  preview_->ShowFile(path);
  return true;
}

// Forgetting the path matters as well as dropping the result: a later change of the checks calls
// RefreshPreview, which now stops at the empty path and leaves the browser blank.
void CDlgGCMenuTemplate::Clear() {
  templatePath_.clear();
  result_ = {};
  preview_->ShowBlank();
}

// Moves the result out of the page, so the owner should call this once per refresh and keep what
// it gets.
TemplateStyleApplier::Result CDlgGCMenuTemplate::Commit() { return std::move(result_); }

// The signal goes out while the result is still stored here, so a directly connected slot can call
// Commit. Without a result the page stays open and asks for a template.
void CDlgGCMenuTemplate::OnOk() {
  if (!hasResult()) {
    MessageBoxResource(MB_OK, kSelectTemplate);
    return;
  }
  emit accepted();
}

}  // namespace ob
