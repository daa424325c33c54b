/*
 * Connects listeners and notification channels and owns the program-wide channels. Each
 * registration is stored on both sides, in the subject's set and in the listener's vector, so
 * whichever is destroyed first removes itself from the other. Notify walks a snapshot and checks
 * membership again before each call. The global channels are made on first use or by
 * CreateNotifierChannels, and live until DeleteNotifierChannels.
 */
#include "controls/NotifierChannels.h"

#include <algorithm>

namespace ob {

namespace {

template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

ChangeListener::~ChangeListener() {
  // Unregister removes the subject from subjects_, so the loop needs a copy to keep its iterators
  // valid.
  for (ChangeSubject* subject : std::vector<ChangeSubject*>(subjects_)) subject->Unregister(this);
}

SignalListener::~SignalListener() {
  for (SignalSubject* subject : std::vector<SignalSubject*>(subjects_)) subject->Unregister(this);
}

ChangeSubject::~ChangeSubject() {
  // Drops the back pointers, so a listener that outlives the channel does not call Unregister on a
  // destroyed subject.
  for (ChangeListener* listener : listeners_) EraseOne(listener->subjects_, this);
}

void ChangeSubject::Register(ChangeListener* listener) {
  // The back pointer is added only when the set really grew. That keeps it to one per subject,
  // which is what EraseOne removes.
  if (listener && listeners_.insert(listener).second) listener->subjects_.push_back(this);
}

void ChangeSubject::Unregister(ChangeListener* listener) {
  // For a listener that is not registered, or null, erase returns 0 and the pointer is not
  // dereferenced.
  if (listeners_.erase(listener)) EraseOne(listener->subjects_, this);
}

void ChangeSubject::Notify(ChangeArg value) {
  // Callbacks may change the set (a page that registers or a window that closes), so walk a copy
  // and skip whoever has left meanwhile.
  const std::vector<ChangeListener*> snapshot(listeners_.begin(), listeners_.end());
  for (ChangeListener* listener : snapshot) {
    // The pointer is only compared here until it is known to be registered, so a listener
    // destroyed by an earlier callback is not touched.
    if (listeners_.count(listener)) listener->OnChange(value);
  }
}

SignalSubject::~SignalSubject() {
  for (SignalListener* listener : listeners_) EraseOne(listener->subjects_, this);
}

void SignalSubject::Register(SignalListener* listener) {
  if (listener && listeners_.insert(listener).second) listener->subjects_.push_back(this);
}

void SignalSubject::Unregister(SignalListener* listener) {
  if (listeners_.erase(listener)) EraseOne(listener->subjects_, this);
}

void SignalSubject::Notify() {
  // The same snapshot and membership check as in ChangeSubject::Notify.
  const std::vector<SignalListener*> snapshot(listeners_.begin(), listeners_.end());
  for (SignalListener* listener : snapshot) {
    if (listeners_.count(listener)) listener->OnSignal();
  }
}

namespace {

ChangeSubject* g_encodingChanged = nullptr;
ChangeSubject* g_itemTextChanged = nullptr;
ChangeSubject* g_selectionChanged = nullptr;
SignalSubject* g_menuReset = nullptr;
ChangeSubject* g_showSettingsPage = nullptr;
ChangeSubject* g_itemContentType = nullptr;
ChangeSubject* g_modelChanged = nullptr;
SignalSubject* g_scrollingChanged = nullptr;
SignalSubject* g_menuLoaded = nullptr;

template <typename T>
T* Ensure(T*& slot) {
  // Once Delete has nulled the slot, the next getter call makes a new channel without the former
  // listeners.
  if (!slot) slot = new T;
  return slot;
}

template <typename T>
void Delete(T*& slot) {
  // Deleting a null pointer does nothing, so channels that were never made need no test.
  delete slot;
  slot = nullptr;
}

}  // namespace

ChangeSubject* GetEncodingChangedSubject() { return Ensure(g_encodingChanged); }
ChangeSubject* GetItemTextChangedSubject() { return Ensure(g_itemTextChanged); }
ChangeSubject* GetSelectionChangedSubject() { return Ensure(g_selectionChanged); }
SignalSubject* GetMenuResetSubject() { return Ensure(g_menuReset); }
ChangeSubject* GetShowSettingsPageSubject() { return Ensure(g_showSettingsPage); }
ChangeSubject* GetItemContentTypeSubject() { return Ensure(g_itemContentType); }
ChangeSubject* GetModelChangedSubject() { return Ensure(g_modelChanged); }
SignalSubject* GetScrollingChangedSubject() { return Ensure(g_scrollingChanged); }
SignalSubject* GetMenuLoadedSubject() { return Ensure(g_menuLoaded); }

void CreateNotifierChannels(ChangeListener* document) {
  GetSelectionChangedSubject();
  GetShowSettingsPageSubject();
  GetItemContentTypeSubject();
  GetItemTextChangedSubject();
  GetScrollingChangedSubject();
  ChangeSubject* model = GetModelChangedSubject();
  if (document) model->Register(document);
  GetMenuResetSubject();
  GetEncodingChangedSubject();
  GetMenuLoadedSubject();
}

void DeleteNotifierChannels(ChangeListener* document) {
  // Tests the pointer itself instead of calling the getter, which would create a channel just to
  // leave it.
  if (document && g_modelChanged) g_modelChanged->Unregister(document);
  Delete(g_modelChanged);
  Delete(g_scrollingChanged);
  Delete(g_itemTextChanged);
  Delete(g_itemContentType);
  Delete(g_showSettingsPage);
  Delete(g_selectionChanged);
  Delete(g_menuReset);
  Delete(g_encodingChanged);
  Delete(g_menuLoaded);
}

}  // namespace ob
