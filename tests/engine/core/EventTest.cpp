/*
 * Pins down who gets called by Event, in what order, and what happens when the list of listeners
 * changes between calls or while one is running. Callbacks append to a local log or bump a
 * counter, and the tests compare that record with the expected one. A listener can be removed by
 * the token Subscribe returned or by its object and method together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

TEST(EventTest, InvokesInSubscriptionOrderAndEmptyDoesNothing) {
  Event<int> e;
  e.Invoke(1);  // empty: nothing happens
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  e.Subscribe([&](int v) { log.push_back("fn" + std::to_string(v)); });
  e.Invoke(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "fn7"}));
}

TEST(EventTest, UnsubscribeByObjectAndMethodIdentity) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&a, &Listener::Other);
  e.Subscribe(&b, &Listener::OnValue);
  e.Unsubscribe(&a, &Listener::OnValue);  // same object, other method stays
  e.Unsubscribe(&a, &Listener::OnValue);  // a second removal does nothing
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"aother1", "b1"}));
  EXPECT_EQ(e.Count(), 2u);
}

TEST(EventTest, ChangesDuringInvocation) {
  Event<> e;
  std::vector<std::string> log;
  // Declared ahead of the lambda that captures it by reference: the value is read when the event
  // is invoked, and by then the later Subscribe has filled it in.
  engine::Event<>::Token second = 0;
  e.Subscribe([&] {
    log.push_back("first");
    e.Unsubscribe(second);                         // not yet run: skipped
    e.Subscribe([&] { log.push_back("added"); });  // runs from the next call on
  });
  second = e.Subscribe([&] { log.push_back("second"); });
  e.Subscribe([&] { log.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added"}))
      << "the second \"added\" was subscribed during this call";
}

TEST(EventTest, CallbackMayClearOrUnsubscribeItself) {
  Event<> e;
  int calls = 0;
  engine::Event<>::Token self = 0;
  self = e.Subscribe([&] {
    ++calls;
    e.Unsubscribe(self);
  });
  e.Subscribe([&] {
    ++calls;
    e.Clear();
  });
  e.Subscribe([&] { ++calls; });
  e.Invoke();
  e.Invoke();
  // The first call runs the self-removing callback (1) and then the clearing one (2). Clear drops
  // the third before its turn, so the second Invoke finds an empty list.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, CallbackThatSubscribesKeepsItsOwnCaptures) {
  // Enough additions to make any list holding the running callback grow and move.
  Event<> e;
  std::vector<std::string> log;
  // The callback reads this captured string after its 64 additions, so its captures must stay
  // alive and in place while the list grows under it.
  const std::string name(64, 'x');
  int added = 0;
  e.Subscribe([&e, &log, &added, name] {
    for (int i = 0; i < 64; ++i) e.Subscribe([&added] { ++added; });
    log.push_back(name);
  });
  e.Invoke();
  EXPECT_EQ(log, std::vector<std::string>{name});
  EXPECT_EQ(added, 0);
  EXPECT_EQ(e.Count(), 65u);
  e.Invoke();
  EXPECT_EQ(added, 64);
  // The first call leaves 1 + 64 = 65 listeners. The second runs those 64 and adds another 64,
  // which makes 129.
  EXPECT_EQ(e.Count(), 129u);
}

TEST(EventTest, SubscriptionMadeDuringACallCanBeRemovedBeforeItRuns) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"};
  engine::Event<int>::Token byToken = 0;
  e.Subscribe([&](int) {
    // Keeps the second Invoke from subscribing again, so the single listener left is this
    // callback.
    if (byToken != 0) return;
    byToken = e.Subscribe([&](int v) { log.push_back("token" + std::to_string(v)); });
    e.Subscribe(&a, &Listener::OnValue);
    e.Unsubscribe(byToken);
    e.Unsubscribe(&a, &Listener::OnValue);
  });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, CopyingDropsListeners) {
  Event<> e;
  int calls = 0;
  e.Subscribe([&] { ++calls; });
  Event<> copy = e;
  copy.Invoke();
  EXPECT_EQ(calls, 0);
}

}  // namespace
