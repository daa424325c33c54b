#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ob::addin {

// Button styles and bar positions as the host numbers them.
inline constexpr int kButtonIconAndCaption = 3;
inline constexpr int kBarFloating = 4;

// One control of a command bar. Setters may throw HostError when the host refuses a value.
class CommandBarControl {
 public:
  virtual ~CommandBarControl() = default;
  virtual std::string Caption() = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::string TooltipText() = 0;
  virtual void SetTooltipText(const std::string& text) = 0;
  virtual std::string Tag() = 0;
  virtual void SetTag(const std::string& tag) = 0;
  virtual bool BeginGroup() = 0;
  virtual void SetBeginGroup(bool begin) = 0;
  virtual int Style() = 0;
  virtual void SetStyle(int style) = 0;
  virtual int FaceId() = 0;
  virtual void SetFaceId(int id) = 0;
  // Sets the button's face from an icon file (the first icon, small size); an empty path leaves an
  // empty face.
  virtual void SetFaceFromIconFile(const std::string& path) = 0;
  // What a click on the button calls; one handler per button.
  virtual void SetClickHandler(std::function<void(CommandBarControl&)> handler) = 0;
  virtual void Delete() = 0;
};

// One command bar of the host. Setters may throw HostError when the host refuses a value.
class CommandBar {
 public:
  virtual ~CommandBar() = default;
  virtual std::string Name() = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual int Position() = 0;
  virtual void SetPosition(int position) = 0;
  virtual int Left() = 0;
  virtual void SetLeft(int left) = 0;
  virtual int Top() = 0;
  virtual void SetTop(int top) = 0;
  virtual int RowIndex() = 0;
  virtual void SetRowIndex(int row) = 0;
  virtual int Width() = 0;
  virtual void SetWidth(int width) = 0;
  virtual int Height() = 0;
  virtual void SetHeight(int height) = 0;

  // Controls are numbered from 1, as the host numbers them.
  virtual std::size_t ControlCount() = 0;
  virtual CommandBarControl* Control(std::size_t position) = 0;
  virtual CommandBarControl* AddButton() = 0;
  virtual void Delete() = 0;
};

// The host's collection of command bars.
class CommandBars {
 public:
  virtual ~CommandBars() = default;
  virtual std::size_t Count() = 0;
  // Bars are numbered from 1.
  virtual CommandBar* Item(std::size_t position) = 0;
  // A new, not temporary bar of that name; null when the host gives none.
  virtual CommandBar* Add(const std::string& name) = 0;
};

}  // namespace ob::addin
