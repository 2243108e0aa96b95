/*
 * Checks the lifetime of the plain, engine-free singleton: made on first access, given one OnInit
 * call, dropped by Dispose and made afresh on the next access. The order inside Instance() matters
 * most here: construct, store, then OnInit, which decides what re-entrant calls and exceptions
 * see.
 */
#include "framework/core/util/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Each test has its own singleton type, since the instance is static per type, and starts by forgetting what a
// run before it (--gtest_repeat) left.
template <class T>
void Forget() {
    // Asking HasInstance first avoids making an instance just to dispose of it, which would also
    // run its constructor and OnInit.
    if (T::HasInstance()) T::Instance().Dispose();
}

class Counted : public Singleton<Counted> {
public:
    // Static, so it counts constructions over all instances and must be zeroed by the test, while
    // inits starts at 0 in each new object.
    static inline int made = 0;
    int inits = 0;
    std::string text = "alive";
    Counted() { ++made; }

protected:
    void OnInit() override { ++inits; }
};

TEST(Singleton, OneInstanceWithOneOnInit) {
    Forget<Counted>();
    Counted::made = 0;
    EXPECT_FALSE(Counted::HasInstance());
    EXPECT_FALSE(Counted::HasInstance()) << "asking does not make it";
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_TRUE(Counted::HasInstance());
}

class Disposable : public Singleton<Disposable> {
public:
    int inits = 0;
    std::string text = "alive";

protected:
    void OnInit() override { ++inits; }
};

TEST(Singleton, DisposeForgetsTheInstanceAndTheNextAccessMakesANewOne) {
    Forget<Disposable>();
    Disposable& old = Disposable::Instance();
    old.Dispose();
    EXPECT_FALSE(Disposable::HasInstance());
    EXPECT_EQ(old.text, "alive") << "a reference held across Dispose stays usable";
    Disposable& fresh = Disposable::Instance();
    // The old object is still alive at this point, so the new one cannot share its address.
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.inits, 1);
    EXPECT_EQ(old.inits, 1);
}

class SelfReader : public Singleton<SelfReader> {
public:
    static inline int made = 0;
    SelfReader* seenInInit = nullptr;
    SelfReader() { ++made; }

private:
    // The instance is already stored when OnInit runs, so this nested call returns the same object
    // and does not construct another.
    void OnInit() override { seenInInit = &Instance(); }
};

TEST(Singleton, OnInitMayUseInstance) {
    Forget<SelfReader>();
    SelfReader::made = 0;
    SelfReader& s = SelfReader::Instance();
    EXPECT_EQ(s.seenInInit, &s);
    EXPECT_EQ(SelfReader::made, 1);
}

class FailingInit : public Singleton<FailingInit> {
public:
    static inline int inits = 0;

protected:
    void OnInit() override {
        ++inits;
        throw std::runtime_error("init failed");
    }
};

TEST(Singleton, FailingOnInitReachesTheCallerAndTheInstanceStays) {
    Forget<FailingInit>();
    FailingInit::inits = 0;
    EXPECT_THROW(FailingInit::Instance(), std::runtime_error);
    EXPECT_TRUE(FailingInit::HasInstance());
    // The second access finds the stored instance and does not retry OnInit, so inits stays at 1.
    EXPECT_NO_THROW(FailingInit::Instance());
    EXPECT_EQ(FailingInit::inits, 1);
}

class Hidden : public Singleton<Hidden> {
public:
    int value = 7;

private:
    // The base template constructs the object, so it needs friendship to reach the private
    // constructor.
    friend class Singleton<Hidden>;
    Hidden() = default;
};

TEST(Singleton, PrivateConstructorServes) { EXPECT_EQ(Hidden::Instance().value, 7); }

class ReadsItselfWhileMade : public Singleton<ReadsItselfWhileMade> {
public:
    // Unlike in OnInit, nothing is stored yet while the constructor runs, so the nested call has
    // no object to return and throws engine::Usage.
    ReadsItselfWhileMade() { Instance(); }
};

TEST(Singleton, ConstructorThatReadsInstanceFailsInsteadOfRecursing) {
    EXPECT_THROW(ReadsItselfWhileMade::Instance(), engine::Usage);
    EXPECT_FALSE(ReadsItselfWhileMade::HasInstance());
}

}  // namespace
