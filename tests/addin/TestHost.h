#pragma once

#include "addin/host/HostApplication.h"
#include "addin/host/HostError.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ob::addin::test {

// A page held as plain text. Elements are found by a small tag scanner, and every change replaces a
// span of the text and nothing else: no re-serialisation, so a test reads exactly what was written.
// The caret (or the selected span) is a byte range of the text that moves with changes before it.
class TestDocument : public HtmlDocument {
 public:
  explicit TestDocument(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void setLocation(std::string location) { location_ = std::move(location); }
  // Puts the caret right after the first occurrence of `anchor`.
  void placeCaretAfter(const std::string& anchor);
  // Selects the first occurrence of `part` as text.
  void select(const std::string& part);
  void setActiveElementId(std::string id) { activeId_ = std::move(id); }
  // The named call ("SetScriptOuterHtml", "SetTagInnerHtml", "PasteHtmlAtSelection", ...) throws.
  void failOn(std::string call) { failing_.insert(std::move(call)); }
  // "open NAME" and "commit NAME" entries, in order.
  const std::vector<std::string>& undoLog() const { return undoLog_; }
  // Every call that changed the text, by name.
  const std::vector<std::string>& writes() const { return writes_; }

  std::string Location() override { return location_; }
  std::string SelectionType() override;
  void ClearSelection() override;
  void PasteHtmlAtSelection(const std::string& html) override;
  std::string SelectionParentId() override { return {}; }
  std::string ActiveElementId() override { return activeId_; }
  std::size_t ScriptCount() override { return Scripts().size(); }
  std::string ScriptId(std::size_t index) override;
  std::string ScriptOuterHtml(std::size_t index) override;
  void SetScriptOuterHtml(std::size_t index, const std::string& html) override;
  std::size_t TagCount(std::string_view tag) override;
  std::string TagInnerHtml(std::string_view tag, std::size_t index) override;
  void SetTagInnerHtml(std::string_view tag, std::size_t index, const std::string& html) override;
  std::unique_ptr<UndoTransaction> OpenUndoTransaction(const std::string& name) override;

 private:
  struct Span {
    std::size_t start = 0, end = 0;  // [start, end)
    std::string openTag;
  };
  std::vector<Span> Scripts() const;
  // The inner span of the first element of that tag; none when the page has no such element.
  bool Inner(std::string_view tag, Span& span) const;
  void Replace(std::size_t start, std::size_t end, const std::string& with, const char* call);
  void Check(const char* call) const;

  std::string text_;
  std::string location_ = "file:///site/page.htm";
  std::string activeId_;
  std::size_t selStart_ = std::string::npos, selEnd_ = std::string::npos;
  std::set<std::string> failing_;
  std::vector<std::string> undoLog_;
  std::vector<std::string> writes_;
};

class TestPageWindow : public PageWindow {
 public:
  explicit TestPageWindow(std::string text) : document_(std::move(text)) {}
  std::string address = "file:///site/page.htm";
  int viewMode = kNormalView;

  std::string Address() override { return address; }
  int ViewMode() override { return viewMode; }
  void SetViewMode(int mode) override { viewMode = mode; }
  HtmlDocument& Document() override { return document_; }
  TestDocument& document() { return document_; }

 private:
  TestDocument document_;
};

class TestControl : public CommandBarControl {
 public:
  std::string caption, tooltip, tag, iconFile;
  bool beginGroup = false;
  int style = 0, faceId = 0;
  bool deleted = false;
  std::function<void(CommandBarControl&)> onClick;

  std::string Caption() override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  std::string TooltipText() override { return tooltip; }
  void SetTooltipText(const std::string& text) override { tooltip = text; }
  std::string Tag() override { return tag; }
  void SetTag(const std::string& value) override { tag = value; }
  bool BeginGroup() override { return beginGroup; }
  void SetBeginGroup(bool begin) override { beginGroup = begin; }
  int Style() override { return style; }
  void SetStyle(int value) override { style = value; }
  int FaceId() override { return faceId; }
  void SetFaceId(int id) override { faceId = id; }
  void SetFaceFromIconFile(const std::string& path) override { iconFile = path; }
  void SetClickHandler(std::function<void(CommandBarControl&)> handler) override { onClick = std::move(handler); }
  void Delete() override { deleted = true; }
  void click() {
    if (onClick) onClick(*this);
  }
};

class TestBar : public CommandBar {
 public:
  explicit TestBar(std::string name) : name_(std::move(name)) {}
  bool visible = true, deleted = false;
  int position = kBarFloating, left = 0, top = 0, rowIndex = 1, width = 0, height = 0;

  std::string Name() override { return name_; }
  bool Visible() override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  int Position() override { return position; }
  void SetPosition(int value) override { position = value; }
  int Left() override { return left; }
  void SetLeft(int value) override { left = value; }
  int Top() override { return top; }
  void SetTop(int value) override { top = value; }
  int RowIndex() override { return rowIndex; }
  void SetRowIndex(int value) override { rowIndex = value; }
  int Width() override { return width; }
  void SetWidth(int value) override { width = value; }
  int Height() override { return height; }
  void SetHeight(int value) override { height = value; }
  std::size_t ControlCount() override;
  CommandBarControl* Control(std::size_t position) override;
  CommandBarControl* AddButton() override;
  void Delete() override { deleted = true; }

 private:
  // Live controls only; a deleted control leaves the bar.
  std::vector<TestControl*> Live();
  std::string name_;
  std::vector<std::unique_ptr<TestControl>> controls_;
};

class TestBars : public CommandBars {
 public:
  bool refuseAdd = false;
  std::size_t Count() override;
  CommandBar* Item(std::size_t position) override;
  CommandBar* Add(const std::string& name) override;

 private:
  std::vector<TestBar*> Live();
  std::vector<std::unique_ptr<TestBar>> bars_;
};

class TestHost : public HostApplication {
 public:
  TestBars bars;
  std::unique_ptr<TestPageWindow> page;

  void openPage(std::string text) { page = std::make_unique<TestPageWindow>(std::move(text)); }
  TestDocument& document() { return page->document(); }
  CommandBars& Bars() override { return bars; }
  PageWindow* ActivePageWindow() override { return page.get(); }
};

}  // namespace ob::addin::test
