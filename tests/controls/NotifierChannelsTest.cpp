/*
 * Exercises channels that carry a value, or a bare signal, from a subject to the listeners
 * registered with it. Two recording listeners note what reaches them and can run an extra callback
 * from inside the call, which lets a test alter the listener set while Notify is still walking it.
 * The last test covers the shared channels behind the global getters, which the fixture deletes
 * after each test so that no registration carries over.
 */
#include "controls/NotifierChannels.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace ob {
namespace {

struct Recorder : ChangeListener {
  std::vector<ChangeArg> seen;
  std::function<void(ChangeArg)> also;
  void OnChange(ChangeArg value) override {
    seen.push_back(value);
    // An empty std::function throws when called, so a listener without an extra callback must skip
    // this.
    if (also) also(value);
  }
};

struct Pinger : SignalListener {
  int count = 0;
  std::function<void()> also;
  void OnSignal() override {
    ++count;
    if (also) also();
  }
};

class Channels : public ::testing::Test {
 protected:
  // Runs even when a test stops at a failed assertion, so the shared channels cannot leak into the
  // next one.
  void TearDown() override { DeleteNotifierChannels(nullptr); }
};

TEST_F(Channels, NotifyReachesEachListenerOnceInAddressOrder) {
  ChangeSubject subject;
  subject.Notify(5);  // nobody listens: nothing happens

  Recorder listeners[3];
  std::vector<Recorder*> called;
  // r names an array element, so the captured reference stays valid after the loop step ends.
  for (Recorder& r : listeners) r.also = [&called, &r](ChangeArg) { called.push_back(&r); };
  subject.Register(&listeners[2]);
  subject.Register(&listeners[0]);
  subject.Register(&listeners[0]);  // twice: still once
  subject.Register(&listeners[1]);
  subject.Notify(60041);
  // Registered as 2, 0, 0, 1 but called as 0, 1, 2: the order comes from the addresses, not from
  // registration.
  EXPECT_EQ(called, (std::vector<Recorder*>{&listeners[0], &listeners[1], &listeners[2]}));
  EXPECT_EQ(listeners[0].seen, std::vector<ChangeArg>{60041});

  subject.Unregister(&listeners[1]);
  subject.Notify(1);
  EXPECT_EQ(listeners[1].seen.size(), 1u);
  EXPECT_EQ(listeners[2].seen.size(), 2u);
}

TEST_F(Channels, CallbacksMayChangeTheListenersSafely) {
  // Addresses rise along the array, so the first one is called first.
  std::array<std::optional<Recorder>, 4> r;
  // An optional lets one listener be destroyed in place while the others keep their addresses, and
  // so their order.
  for (auto& slot : r) slot.emplace();
  ChangeSubject subject;
  subject.Register(&*r[0]);
  subject.Register(&*r[1]);
  subject.Register(&*r[2]);
  // Taken now because an empty optional must not be dereferenced; after the reset this pointer
  // serves only as a lookup key.
  Recorder* doomed = &*r[1];
  r[0]->also = [&](ChangeArg) {
    r[1].reset();                // destroyed in the middle of the walk
    subject.Unregister(&*r[2]);  // taken off in the middle of the walk
    subject.Register(&*r[3]);    // added in the middle of the walk
  };
  // r[0] records 7 and its callback then changes the set. Neither the removed r[2] nor the newly
  // added r[3] gets the 7; r[3] has to wait for the next Notify.
  subject.Notify(7);
  EXPECT_EQ(r[0]->seen.size(), 1u);
  EXPECT_TRUE(r[2]->seen.empty());
  EXPECT_TRUE(r[3]->seen.empty());
  EXPECT_EQ(subject.listeners().count(doomed), 0u);
  r[0]->also = nullptr;
  subject.Notify(8);
  EXPECT_EQ(r[3]->seen, std::vector<ChangeArg>{8});
}

TEST_F(Channels, ListenersAndChannelsForgetEachOtherWhenEitherGoes) {
  Recorder outlives;
  {
    ChangeSubject shortLived;
    shortLived.Register(&outlives);
    {
      Recorder gone;
      shortLived.Register(&gone);
    }
    // Two were registered, but the destructor of the inner listener took it off the list.
    EXPECT_EQ(shortLived.listeners().size(), 1u);
  }
  // The channel went first; the listener's destructor must not touch it (checked by sanitizers and
  // by not crashing here).
  SignalSubject signal;
  {
    Pinger p;
    signal.Register(&p);
    signal.Notify();
    EXPECT_EQ(p.count, 1);
  }
  EXPECT_TRUE(signal.listeners().empty());
  signal.Notify();
}

TEST_F(Channels, TheDocumentOwnsTheNineChannels) {
  Recorder document;
  CreateNotifierChannels(&document);
  EXPECT_EQ(GetModelChangedSubject()->listeners().count(&document), 1u);
  // Value channels and signal channels have different types, so void pointers let them share one
  // array.
  const void* made[] = {GetEncodingChangedSubject(), GetItemTextChangedSubject(), GetSelectionChangedSubject(),
                        GetMenuResetSubject(),       GetShowSettingsPageSubject(), GetItemContentTypeSubject(),
                        GetModelChangedSubject(),    GetScrollingChangedSubject(), GetMenuLoadedSubject()};
  for (const void* p : made) EXPECT_NE(p, nullptr);
  // Repeated calls must give the same object, or a listener registered through one call would miss
  // a Notify made through another.
  EXPECT_EQ(GetSelectionChangedSubject(), GetSelectionChangedSubject());

  Recorder tree;
  Pinger panel;
  GetItemTextChangedSubject()->Register(&tree);
  GetMenuResetSubject()->Register(&panel);
  GetModelChangedSubject()->Notify(60239);
  GetItemTextChangedSubject()->Notify(kItemTextFromTree);
  GetMenuResetSubject()->Notify();
  EXPECT_EQ(document.seen, std::vector<ChangeArg>{60239});
  EXPECT_EQ(tree.seen, std::vector<ChangeArg>{kItemTextFromTree});
  EXPECT_EQ(panel.count, 1);

  // An address passes through whole on a 64-bit build.
  int item = 0;
  Recorder bar;
  GetShowSettingsPageSubject()->Register(&bar);
  GetShowSettingsPageSubject()->Notify(reinterpret_cast<ChangeArg>(&item));
  EXPECT_EQ(reinterpret_cast<int*>(bar.seen.at(0)), &item);

  // tree, panel and bar are still registered here, so they outlive their channels.
  DeleteNotifierChannels(&document);
  // Fresh, empty channels afterwards: nobody from before is reached.
  GetModelChangedSubject()->Notify(60041);
  GetItemTextChangedSubject()->Notify(0);
  GetMenuResetSubject()->Notify();
  EXPECT_EQ(document.seen.size(), 1u);
  EXPECT_EQ(tree.seen.size(), 1u);
  EXPECT_EQ(panel.count, 1);
  EXPECT_TRUE(GetModelChangedSubject()->listeners().empty());
}

}  // namespace
}  // namespace ob
