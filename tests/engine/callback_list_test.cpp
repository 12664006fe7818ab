/*
 * Checks a list of callbacks that holds member functions bound to a target, free functions and
 * callables stored under a key address. Handlers append a line to a shared vector, so each
 * expectation compares both which entries ran and in what order. The later tests change the list
 * from inside a running handler: an invoke works through the entries present when it began, and
 * changes show from the next invoke on, nested ones included. Entries are removed by identity, the
 * last match first.
 */
#include "engine/callback_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tessellon::engine::CallbackList;
using Calls = std::vector<std::string>;

// Free functions have nowhere to write but a global.
Calls freeCalls;
// The two free functions differ only in the text they write, so the order of calls can be read
// back from freeCalls.
void FreeA() { freeCalls.push_back("freeA"); }
void FreeB() { freeCalls.push_back("freeB"); }

// Two members with the same signature on a named object let a test vary the target and the member
// separately. The calls pointer must outlive the listener's use, as the fixture's own vector does.
struct Listener {
    std::string name;
    Calls* calls;
    void Ping() { calls->push_back(name + ".ping"); }
    void Pong() { calls->push_back(name + ".pong"); }
};

class CallbackListTest : public ::testing::Test {
protected:
    // freeCalls is a global and outlives the fixture object, so without this a test would see the
    // calls of the one before it.
    void SetUp() override { freeCalls.clear(); }

    // What the member and keyed handlers did on one invoke, in order.
    Calls InvokeAndCollect() {
        // Clearing first makes each result cover one invoke only, and the returned copy stays as
        // it is when handlers write to calls later.
        calls.clear();
        list.Invoke();
        return calls;
    }

    // Declared before the listeners because they store its address, and before the list so that it
    // is destroyed after the entries that write to it.
    Calls calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    CallbackList<> list;
};

TEST_F(CallbackListTest, InvokeCallsEveryKindOfEntryInTheOrderAdded) {
    int key = 0;
    list.Add(&a, &Listener::Ping);
    list.AddKeyed(&key, [this] { calls.push_back("keyed"); });
    list.Add(&b, &Listener::Pong);
    // The same target and member go in a second time on purpose: duplicates are kept as separate
    // entries, so the count is 4 and a.ping is heard twice.
    list.Add(&a, &Listener::Ping);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_FALSE(list.Empty());
    EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping", "keyed", "b.pong", "a.ping"}));
    // The list is unchanged by invoking it.
    EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping", "keyed", "b.pong", "a.ping"}));
}

TEST_F(CallbackListTest, FreeFunctionsAreCalledInOrderAndPassArguments) {
    CallbackList<> plain;
    plain.Add(&FreeB);
    plain.Add(&FreeA);
    plain.Add(&FreeB);
    plain.Invoke();
    EXPECT_EQ(freeCalls, (Calls{"freeB", "freeA", "freeB"}));

    CallbackList<int, const std::string&> withArgs;
    std::vector<std::string> seen;
    // Only the addresses of these integers matter as keys; their values are never read.
    int k1 = 0, k2 = 0;
    withArgs.AddKeyed(&k1, [&](int n, const std::string& s) { seen.push_back("1:" + std::to_string(n) + s); });
    withArgs.AddKeyed(&k2, [&](int n, const std::string& s) { seen.push_back("2:" + std::to_string(n) + s); });
    withArgs.Invoke(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:7x", "2:7x"}));
}

TEST_F(CallbackListTest, RemoveDeletesTheLastEntryNamingTheSameTargetAndMember) {
    list.Add(&a, &Listener::Ping);  // first a.ping
    list.Add(&b, &Listener::Ping);
    list.Add(&a, &Listener::Ping);  // last a.ping
    list.Add(&a, &Listener::Pong);
    list.Add(&b, &Listener::Pong);

    // With a.ping at positions 1 and 3, this takes out position 3, so a.ping still comes first in
    // the result. Removing the first match would have given b.ping, a.ping, a.pong, b.pong.
    list.Remove(&a, &Listener::Ping);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping", "b.ping", "a.pong", "b.pong"}));
    list.Remove(&a, &Listener::Ping);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"b.ping", "a.pong", "b.pong"}));
    EXPECT_FALSE(list.Contains(&a, &Listener::Ping));
    EXPECT_TRUE(list.Contains(&a, &Listener::Pong));
}

TEST_F(CallbackListTest, RemovingSomethingNotInTheListChangesNothing) {
    int key = 0, otherKey = 0;
    list.Add(&a, &Listener::Ping);
    list.AddKeyed(&key, [this] { calls.push_back("keyed"); });
    Listener c{"c", &calls};

    // Each removal differs from the stored entries in a single respect, so a comparison that
    // skipped the target, the member or the kind of entry would drop one and fail the count of 2.
    const std::vector<std::function<void()>> removals = {
        [&] { list.Remove(&c, &Listener::Ping); },  // same member, a target never added
        [&] { list.Remove(&a, &Listener::Pong); },  // same target, a member never added
        [&] { list.Remove(&FreeA); },               // a free function never added
        [&] { list.RemoveKeyed(&otherKey); },       // a key never used
        [&] { list.RemoveKeyed(&a); },              // a key equal to a member entry's target
    };
    for (size_t k = 0; k < removals.size(); ++k) {
        SCOPED_TRACE(k);
        removals[k]();
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping", "keyed"}));
    }
    CallbackList<> empty;
    empty.Remove(&a, &Listener::Ping);
    empty.RemoveKeyed(&key);
    EXPECT_TRUE(empty.Empty());
}

TEST_F(CallbackListTest, SameMemberOnAnotherTargetIsADifferentEntry) {
    list.Add(&a, &Listener::Ping);
    list.Add(&b, &Listener::Ping);
    EXPECT_TRUE(list.Contains(&a, &Listener::Ping));
    EXPECT_TRUE(list.Contains(&b, &Listener::Ping));

    list.Remove(&b, &Listener::Ping);
    EXPECT_TRUE(list.Contains(&a, &Listener::Ping));
    EXPECT_FALSE(list.Contains(&b, &Listener::Ping));
    EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping"}));
}

TEST_F(CallbackListTest, FreeFunctionsAndKeyedEntriesAreRemovedByTheirIdentity) {
    CallbackList<> plain;
    plain.Add(&FreeA);
    plain.Add(&FreeB);
    plain.Add(&FreeA);
    // Of freeA, freeB, freeA the last goes, the same rule as for members.
    plain.Remove(&FreeA);
    plain.Invoke();
    EXPECT_EQ(freeCalls, (Calls{"freeA", "freeB"}));

    int k1 = 0, k2 = 0;
    list.AddKeyed(&k1, [this] { calls.push_back("k1 first"); });
    list.AddKeyed(&k2, [this] { calls.push_back("k2"); });
    list.AddKeyed(&k1, [this] { calls.push_back("k1 last"); });
    // A keyed entry whose key is a listener's address does not clash with the listener's members.
    list.AddKeyed(&a, [this] { calls.push_back("keyed on a"); });
    list.Add(&a, &Listener::Ping);

    // Two entries share k1, and one call removes just the later of them; "k1 first" needs a second
    // call to go.
    list.RemoveKeyed(&k1);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"k1 first", "k2", "keyed on a", "a.ping"}));
    // The address of a now names both a keyed entry and a member entry. Each kind of removal must
    // touch only its own kind, so a.ping survives this call and goes with the next Remove.
    list.RemoveKeyed(&a);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"k1 first", "k2", "a.ping"}));
    list.Remove(&a, &Listener::Ping);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"k1 first", "k2"}));
}

// The first invoke starts with two entries, so the b.ping added during it is counted afterwards
// but not called. The second invoke calls it and also makes the adder add another one, which again
// waits.
TEST_F(CallbackListTest, EntryAddedByAHandlerWaitsForTheNextInvoke) {
    int key = 0;
    list.AddKeyed(&key, [this] {
        calls.push_back("adder");
        list.Add(&b, &Listener::Ping);
    });
    list.Add(&a, &Listener::Ping);

    EXPECT_EQ(InvokeAndCollect(), (Calls{"adder", "a.ping"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"adder", "a.ping", "b.ping"}));
}

TEST_F(CallbackListTest, EntriesRemovedByAHandlerStillGetThisCallButNotTheNext) {
    int key = 0;
    // The handler still runs to its end after removing itself, so its captures must stay usable
    // until the invoke is over. The flag would limit the removals to one run if the entry were
    // called again.
    bool removeOnce = true;
    list.Add(&a, &Listener::Ping);
    list.AddKeyed(&key, [&] {
        calls.push_back("remover");
        if (!removeOnce) return;
        removeOnce = false;
        list.Remove(&a, &Listener::Ping);  // already called this time
        list.Remove(&b, &Listener::Pong);  // later in the list
        list.RemoveKeyed(&key);            // itself
    });
    list.Add(&b, &Listener::Pong);
    list.Add(&b, &Listener::Ping);

    EXPECT_EQ(InvokeAndCollect(), (Calls{"a.ping", "remover", "b.pong", "b.ping"}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"b.ping"}));
}

TEST_F(CallbackListTest, NestedInvokeFromAHandlerSeesTheListAsItIsThen) {
    int outerKey = 0, lateKey = 0;
    int depth = 0;
    // At depth 0 the handler changes the list and invokes it again; at depth 1 it only records
    // itself, which stops the recursion.
    list.AddKeyed(&outerKey, [&] {
        calls.push_back(depth == 0 ? "outer" : "outer (nested)");
        if (depth > 0) return;
        list.Remove(&b, &Listener::Ping);
        list.AddKeyed(&lateKey, [this] { calls.push_back("late"); });
        ++depth;
        list.Invoke();
        --depth;
    });
    list.Add(&b, &Listener::Ping);
    list.Add(&a, &Listener::Ping);

    // The nested invoke no longer sees b.ping but sees the late entry; the outer one is the reverse.
    EXPECT_EQ(InvokeAndCollect(), (Calls{"outer", "outer (nested)", "a.ping", "late", "b.ping", "a.ping"}));
    calls.clear();
    // The handler now takes its early return, so this invoke shows the list as the changes left
    // it: b.ping is gone and late is at the end.
    depth = 1;  // no more nesting
    list.Invoke();
    EXPECT_EQ(calls, (Calls{"outer (nested)", "a.ping", "late"}));
}

TEST_F(CallbackListTest, ClearDuringInvokeLetsThisCallFinishAndEmptiesTheList) {
    int clearKey = 0, laterKey = 0;
    list.AddKeyed(&clearKey, [&] {
        calls.push_back("clear");
        list.Clear();
        // The list counts as empty at once, even though a.ping and b.ping are still to be called
        // by the invoke in progress.
        EXPECT_TRUE(list.Empty());
        list.AddKeyed(&laterKey, [this] { calls.push_back("added after clear"); });
    });
    list.Add(&a, &Listener::Ping);
    list.Add(&b, &Listener::Ping);

    EXPECT_EQ(InvokeAndCollect(), (Calls{"clear", "a.ping", "b.ping"}));
    // Only the entry added after Clear remains; the end of the invoke must not bring back the old
    // entries or discard the new one.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(InvokeAndCollect(), (Calls{"added after clear"}));

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(InvokeAndCollect(), Calls{});
}

TEST_F(CallbackListTest, InvokingAnEmptyListDoesNothing) {
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(InvokeAndCollect(), Calls{});
    EXPECT_TRUE(freeCalls.empty());

    // A list that has become empty again must behave like one that was never filled.
    list.Add(&a, &Listener::Ping);
    list.Remove(&a, &Listener::Ping);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(InvokeAndCollect(), Calls{});

    CallbackList<int> withArgs;
    withArgs.Invoke(3);
    EXPECT_TRUE(withArgs.Empty());
}

}  // namespace
