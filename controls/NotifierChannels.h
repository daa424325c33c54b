#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ob {

// The argument of a change notification. Wide enough for the address of a task-panel item, which the
// show-settings-page channel passes.
using ChangeArg = std::intptr_t;

// Arguments with a fixed meaning.
inline constexpr ChangeArg kChangeRebuild = 63029;          // selection: rebuild; model: only refresh the preview
inline constexpr ChangeArg kSelectionDoubleClick = 63030;   // selection: an item was double-clicked in the tree
inline constexpr ChangeArg kSelectionEditContent = 63031;   // selection: the command to edit the item content
inline constexpr ChangeArg kItemTextFromPage = 0;           // item text: edited in the General page or the preview
inline constexpr ChangeArg kItemTextFromTree = 1;           // item text: edited in the menu tree
inline constexpr ChangeArg kContentText = 0;                // item content type
inline constexpr ChangeArg kContentHtml = 1;
inline constexpr ChangeArg kContentImage = 2;

class ChangeSubject;
class SignalSubject;

// A window that listens derives from one of these as an extra base. A listener that goes away while
// its channels live takes itself off them.
class ChangeListener {
 public:
  virtual ~ChangeListener();
  virtual void OnChange(ChangeArg value) = 0;

 private:
  friend class ChangeSubject;
  std::vector<ChangeSubject*> subjects_;
};

class SignalListener {
 public:
  virtual ~SignalListener();
  virtual void OnSignal() = 0;

 private:
  friend class SignalSubject;
  std::vector<SignalSubject*> subjects_;
};

// A channel with an argument: a set of listeners ordered by address, each at most once.
class ChangeSubject {
 public:
  ChangeSubject() = default;
  ChangeSubject(const ChangeSubject&) = delete;
  ChangeSubject& operator=(const ChangeSubject&) = delete;
  // Frees the set, never the listeners.
  virtual ~ChangeSubject();

  // Calls OnChange of every listener in ascending order of address. A listener that a callback
  // takes off the channel (or destroys) is not called afterwards; one added by a callback waits for
  // the next notification.
  virtual void Notify(ChangeArg value);

  // Set semantics: adding a listener twice changes nothing.
  void Register(ChangeListener* listener);
  void Unregister(ChangeListener* listener);
  const std::set<ChangeListener*>& listeners() const { return listeners_; }

 private:
  std::set<ChangeListener*> listeners_;
};

// A channel without an argument.
class SignalSubject {
 public:
  SignalSubject() = default;
  SignalSubject(const SignalSubject&) = delete;
  SignalSubject& operator=(const SignalSubject&) = delete;
  virtual ~SignalSubject();

  virtual void Notify();

  void Register(SignalListener* listener);
  void Unregister(SignalListener* listener);
  const std::set<SignalListener*>& listeners() const { return listeners_; }

 private:
  std::set<SignalListener*> listeners_;
};

// The nine program-wide channels. A getter makes its channel (empty) when there is none yet.
ChangeSubject* GetEncodingChangedSubject();   // always 1
ChangeSubject* GetItemTextChangedSubject();   // kItemTextFromPage / kItemTextFromTree
ChangeSubject* GetSelectionChangedSubject();  // kChangeRebuild, kSelectionDoubleClick, kSelectionEditContent, ...
SignalSubject* GetMenuResetSubject();
ChangeSubject* GetShowSettingsPageSubject();  // address of the chosen task-panel item, or 0
ChangeSubject* GetItemContentTypeSubject();   // kContentText / kContentHtml / kContentImage
ChangeSubject* GetModelChangedSubject();      // string id of the undo label, or kChangeRebuild
SignalSubject* GetScrollingChangedSubject();
SignalSubject* GetMenuLoadedSubject();

// Called by the document's constructor: makes the channels in their order and registers the
// document (when given) on the model-changed channel as soon as that exists.
void CreateNotifierChannels(ChangeListener* document);
// Called by the document's destructor: takes the document off the model-changed channel, then
// deletes every channel in its order and clears its pointer.
void DeleteNotifierChannels(ChangeListener* document);

}  // namespace ob
