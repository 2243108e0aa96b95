/*
 * Pins down what a delegate is equal to, what it calls and when it refuses to call. Identity is
 * the pair of receiver and function, which lets separately built handlers match in comparisons and
 * hashed sets; a wrapped callable is instead equal only to copies of the same wrap. A receiver or
 * owner that is an engine object is watched, and a call after its life has ended throws
 * MissingObject. An empty delegate throws the same way.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace engine {
namespace {

using IntHandler = Delegate<void(int)>;

struct Plain {
    int sum = 0;
    void Add(int v) { sum += v; }
    void Sub(int v) { sum -= v; }
    int Get() const { return sum; }
};

// Inherits Add unchanged, so the same function on the same object can be bound through two static
// types.
struct Derived : Plain {
    int extra = 0;
};

// Shared by the free functions, so a test that reads it has to reset it first.
int freeCalls = 0;
void FreeA(int v) { freeCalls += v; }
void FreeB(int v) { freeCalls -= v; }
// A pointer to this function does not convert to void (*)(int); only Bind, which converts the
// argument at the call, can take it.
void FreeLong(long v) { freeCalls += static_cast<int>(v); }

// An engine object whose destruction the delegates must notice.
class Target : public Object {
public:
    explicit Target(int* calls) : calls_(calls) {}
    void OnHit(int v) { *calls_ += v; }
    // Ends the object's life without freeing its memory, which separates the engine's notion of a
    // dead object from a deleted one.
    void Retire() { EndLife(); }

private:
    // The counter lives outside the object, so a test can still read it once the target is gone.
    int* calls_;
};

// Has no Object base, so a reference of this type does not tell that its receiver is one whose
// life can be watched.
struct IHitListener {
    virtual ~IHitListener() = default;
    virtual void OnHit(int v) = 0;
};

class ListeningTarget : public Object, public IHitListener {
public:
    void OnHit(int v) override { hits += v; }
    int hits = 0;
};

TEST(Delegate, IdentityIsReceiverAndFunction) {
    Plain a, b;
    Derived d;
    auto lambda = [](int) {};
    const IntHandler wrapped(lambda);
    struct Case {
        const char* name;
        IntHandler left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same member on same object", IntHandler::Bind<&Plain::Add>(a), IntHandler::Bind<&Plain::Add>(&a), true},
        {"same member, other object", IntHandler::Bind<&Plain::Add>(a), IntHandler::Bind<&Plain::Add>(b), false},
        {"other member, same object", IntHandler::Bind<&Plain::Add>(a), IntHandler::Bind<&Plain::Sub>(a), false},
        {"bound through derived and base", IntHandler::Bind<&Plain::Add>(d),
         IntHandler::Bind<&Plain::Add>(static_cast<Plain&>(d)), true},
        {"same free function", IntHandler::Bind<&FreeA>(), IntHandler(&FreeA), true},
        {"other free function", IntHandler::Bind<&FreeA>(), IntHandler::Bind<&FreeB>(), false},
        {"free function of a wider signature", IntHandler::Bind<&FreeLong>(), IntHandler::Bind<&FreeLong>(), true},
        {"two wraps of one lambda", IntHandler(lambda), IntHandler(lambda), false},
        {"copies of one wrap", wrapped, IntHandler(wrapped), true},
        {"empty and null", IntHandler(), IntHandler(nullptr), true},
        {"empty and bound", IntHandler(), IntHandler::Bind<&FreeA>(), false},
        {"lambda and member", wrapped, IntHandler::Bind<&Plain::Add>(a), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        EXPECT_EQ(c.left != c.right, !c.equal) << c.name;
        // Equal delegates must hash alike or hashed sets would miss them. Unequal ones may
        // collide, so nothing is checked for those.
        if (c.equal) EXPECT_EQ(std::hash<IntHandler>{}(c.left), std::hash<IntHandler>{}(c.right)) << c.name;
    }
}

TEST(Delegate, ConstMemberFunctionsBindToConstReceivers) {
    Plain p;
    p.sum = 7;
    const Plain& view = p;
    auto get = Delegate<int()>::Bind<&Plain::Get>(view);
    EXPECT_EQ(get(), 7);
    // Whether the receiver was seen as const at the bind does not enter into its identity.
    EXPECT_EQ(get, Delegate<int()>::Bind<&Plain::Get>(p));
}

TEST(Delegate, CallsReachTheirFunction) {
    Plain p;
    IntHandler::Bind<&Plain::Add>(p)(5);
    IntHandler::Bind<&Plain::Sub> (&p)(2);
    EXPECT_EQ(p.sum, 3);

    freeCalls = 0;
    IntHandler::Bind<&FreeLong>()(4);
    IntHandler{&FreeB}(1);
    // FreeLong adds 4, its int argument widened to long, and FreeB takes 1 away.
    EXPECT_EQ(freeCalls, 3);

    int counter = 0;
    Delegate<int(int)> counting([counter](int step) mutable { return counter += step; });
    const Delegate<int(int)> copy = counting;
    EXPECT_EQ(counting(2), 2);
    // The callable keeps its own counter: 2 after the first call, then 2 + 3 = 5 through the copy.
    // A copy with separate state would return 3.
    EXPECT_EQ(copy(3), 5) << "copies share one callable";
}

TEST(Delegate, EmptyDelegateThrowsMissingObject) {
    IntHandler empty;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.IsAlive());
    EXPECT_THROW(empty(1), MissingObject);
    EXPECT_FALSE(IntHandler(static_cast<void (*)(int)>(nullptr)));
    // A null receiver is refused by Bind itself, whereas a null function pointer quietly gives an
    // empty delegate.
    Plain* none = nullptr;
    EXPECT_THROW(IntHandler::Bind<&Plain::Add>(none), MissingObject);
}

TEST(Delegate, DestroyedReceiverThrowsInsteadOfBeingCalled) {
    int calls = 0;
    auto target = std::make_unique<Target>(&calls);
    const IntHandler handler = IntHandler::Bind<&Target::OnHit>(*target);
    handler(1);
    EXPECT_TRUE(handler.IsAlive());

    target.reset();
    EXPECT_FALSE(handler.IsAlive());
    EXPECT_TRUE(handler) << "still a handler: a list can still find and remove it";
    EXPECT_THROW(handler(1), MissingObject);
    EXPECT_EQ(calls, 1);
}

TEST(Delegate, ReceiverWhoseLifeEndedEarlyIsNotCalled) {
    int calls = 0;
    Target target(&calls);
    const IntHandler handler = IntHandler::Bind<&Target::OnHit>(target);
    target.Retire();  // destroyed at the end of the frame: memory still there, object already gone
    EXPECT_THROW(handler(1), MissingObject);
    EXPECT_EQ(calls, 0);
}

TEST(Delegate, ObjectBoundThroughAnInterfaceIsWatched) {
    auto target = std::make_unique<ListeningTarget>();
    IHitListener& listener = *target;
    // The handler is built from the interface alone, yet it must find the Object behind it to
    // notice the reset below.
    const IntHandler handler = IntHandler::Bind<&IHitListener::OnHit>(listener);
    handler(2);
    EXPECT_EQ(target->hits, 2);
    target.reset();
    EXPECT_THROW(handler(1), MissingObject);
}

TEST(Delegate, CallableBoundToAnOwnerDiesWithIt) {
    int calls = 0;
    auto owner = std::make_unique<Target>(&calls);
    auto body = [&calls](int v) { calls += v; };
    // The body never uses the owner; the owner only limits how long the handler may be called.
    const IntHandler handler(*owner, body);
    EXPECT_NE(handler, IntHandler(*owner, body)) << "each wrap is its own handler";
    handler(3);
    owner.reset();
    EXPECT_THROW(handler(3), MissingObject);
    EXPECT_EQ(calls, 3);
    // A null owner throws at construction, so no handler is left that looks bound but has nothing
    // to watch.
    EXPECT_THROW(IntHandler(static_cast<const Object*>(nullptr), body), MissingObject);
}

TEST(Delegate, CallableSurvivesReassigningItsOwnDelegate) {
    Delegate<void()> slot;
    std::string seen;
    const std::string word = "still here";
    // The word is captured by value and thus stored inside the callable. The call has to keep that
    // callable alive until the body returns, even though the slot has let go of it.
    slot = Delegate<void()>([&slot, &seen, word] {
        slot = nullptr;  // drops the last outside reference to this very lambda
        seen = word;     // so this read must not touch freed memory
    });
    slot();
    EXPECT_EQ(seen, "still here");
    EXPECT_FALSE(slot);
}

TEST(Delegate, MovedFromDelegateIsEmpty) {
    IntHandler source([](int) {});
    const DelegateTarget before = source.Target();
    IntHandler moved = std::move(source);
    EXPECT_FALSE(source);  // NOLINT(bugprone-use-after-move): the state after a move is the point
    EXPECT_THROW(source(1), MissingObject);
    // A move hands over the identity too, so a moved handler still matches copies made before the
    // move.
    EXPECT_EQ(moved.Target(), before);
    moved(1);
}

TEST(Delegate, UsableAsAKeyOfHashedSets) {
    Plain a, b;
    std::unordered_set<IntHandler> set;
    set.insert(IntHandler::Bind<&Plain::Add>(a));
    set.insert(IntHandler::Bind<&Plain::Add>(a));
    set.insert(IntHandler::Bind<&Plain::Add>(b));
    set.insert(IntHandler::Bind<&FreeA>());
    // The second insert for a equals the first, so four inserts leave three entries.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count(IntHandler(&FreeA)), 1u);
}

}  // namespace
}  // namespace engine
