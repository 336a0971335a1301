#include "krevents.h"

#include "krcountallocations.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

struct Sender {
    virtual ~Sender() = default;
};
struct Derived : Sender {
    std::string name = "derived";
};

using TraceEvent = KREvent<Sender, KREventArgs>;

TEST(KREvent, RaiseWithoutHandlersDoesNothing)
{
    TraceEvent event;
    event(nullptr, nullptr);
    EXPECT_EQ(event.handlerCount(), 0u);
}

TEST(KREvent, HandlersRunInAppendOrderDuplicatesIncluded)
{
    TraceEvent event;
    std::string trace;
    TraceEvent::Handler a = [&](Sender*, KREventArgs*) { trace += 'A'; };
    TraceEvent::Handler b = [&](Sender*, KREventArgs*) { trace += 'B'; };
    event += a;
    event += b;
    event += a;
    event(nullptr, nullptr);
    EXPECT_EQ(trace, "ABA");
}

TEST(KREvent, HandlerAppendedDuringRaiseRunsFromNextRaise)
{
    TraceEvent event;
    std::string trace;
    event += [&](Sender*, KREventArgs*) {
        trace += 'A';
        // Appending many handlers forces the storage to grow while this one runs.
        for (int i = 0; i < 100; ++i) {
            event += [&](Sender*, KREventArgs*) { trace += 'n'; };
        }
    };
    event(nullptr, nullptr);
    EXPECT_EQ(trace, "A");
    trace.clear();
    event(nullptr, nullptr);
    EXPECT_EQ(trace.size(), 1u + 100u + 0u);
    EXPECT_EQ(trace.substr(0, 2), "An");
}

TEST(KREvent, SenderAndArgumentsReachEveryHandlerNullIncluded)
{
    KREvent<Sender, KRKeyboardEventArgs> event;
    Sender sender;
    KRKeyboardEventArgs args;
    args.key = 87;
    std::vector<std::pair<Sender*, KRKeyboardEventArgs*>> seen;
    for (int i = 0; i < 2; ++i) {
        event += [&](Sender* s, KRKeyboardEventArgs* a) { seen.emplace_back(s, a); };
    }
    event(&sender, &args);
    event(&sender, nullptr);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, &sender);
    EXPECT_EQ(seen[1].second->key, 87);
    EXPECT_EQ(seen[2].second, nullptr);
    EXPECT_EQ(seen[3].second, nullptr);
}

TEST(KREvent, AdaptersForNoArgumentsDerivedSenderAndOtherArgumentClass)
{
    KREvent<Sender, KRCursorEventArgs> event;
    int calls = 0;
    std::string name;
    KRMouseEventArgs seenMouse;
    event += std::function<void()>([&] { ++calls; });
    event += std::function<void(Derived*, KRCursorEventArgs*)>(
        [&](Derived* d, KRCursorEventArgs*) { name = d->name; });
    event += std::function<void(Sender*, KRMouseEventArgs*)>(
        [&](Sender*, KRMouseEventArgs* m) { seenMouse = *m; });

    Derived sender;
    KRCursorEventArgs cursor;
    cursor.x = -1;
    cursor.y = 300;
    event(&sender, &cursor);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(name, "derived");
    EXPECT_EQ(seenMouse.x, -1);
    EXPECT_EQ(seenMouse.y, 300);
    EXPECT_EQ(seenMouse.button, 0);
}

TEST(KREvent, RaisingAllocatesNothing)
{
    KREvent<Sender, KRCursorEventArgs> event;
    // Handlers too large for std::function's inline storage, and adapters.
    std::array<long, 16> big{};
    long sum = 0;
    for (int i = 0; i < 20; ++i) {
        event += [big, &sum](Sender*, KRCursorEventArgs* a) { sum += big[0] + a->x; };
    }
    event += std::function<void()>([big, &sum] { sum += big[1]; });
    event += std::function<void(Sender*, KRMouseEventArgs*)>([&sum](Sender*, KRMouseEventArgs* m) { sum += m->y; });
    KRCursorEventArgs cursor;
    cursor.x = 1;
    cursor.y = 2;
    const long before = krAllocations.load();
    for (int i = 0; i < 10; ++i) {
        event(nullptr, &cursor);
    }
    EXPECT_EQ(krAllocations.load() - before, 0);
    EXPECT_EQ(sum, 10 * (20 + 2));
}

TEST(KREvent, IterateStopsAtFirstNonZeroAndLastHandlerIsNewest)
{
    TraceEvent event;
    std::string trace;
    event += [&](Sender*, KREventArgs*) { trace += '1'; };
    event += [&](Sender*, KREventArgs*) { trace += '2'; };
    event += [&](Sender*, KREventArgs*) { trace += '3'; };
    int visited = 0;
    const int result = event.iterate([&](TraceEvent::Handler&) { return ++visited == 2 ? 7 : 0; });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(event.iterate([](TraceEvent::Handler&) { return 0; }), 0);
    event.getLastHandler()(nullptr, nullptr);
    EXPECT_EQ(trace, "3");
}

} // namespace
