/*
 * Checks that a ClassRegistry creates objects by class name, finds entries by name or type, and
 * links each class to its nearest registered base. The sample classes form two chains: Hunter over
 * Walker over Actor, where Walker is never registered, and Haste over the abstract Buff, where
 * neither is described. Apart from the last test, each one builds its own registry, so entries do
 * not carry over between tests.
 */
#include "engine/reflect/ClassRegistry.h"

#include <gtest/gtest.h>

namespace Orvane::Sample {

class Actor : public engine::Object {
public:
    int hp = 10;
    BOOST_DESCRIBE_CLASS(Actor, (engine::Object), (hp), (), ())
};
// Add<Actor>() is called without a name in the tests, so the entry takes this one.
ENGINE_TYPE_NAME(Actor, "Orvane.Actor")

// Not registered: its subclasses still reach Actor as their base.
class Walker : public Actor {
public:
    float speed = 2;
    BOOST_DESCRIBE_CLASS(Walker, (Actor), (speed), (), ())
};

class Hunter : public Walker {
public:
    // Counts constructor runs, so a test can tell that Create built exactly one Hunter.
    static int made;
    BOOST_DESCRIBE_CLASS(Hunter, (Walker), (), (), ())

private:
    friend class engine::ClassRegistry;
    Hunter() { ++made; }  // only the registry makes hunters
};
int Hunter::made = 0;

class Escaper : public Actor {
public:
    BOOST_DESCRIBE_CLASS(Escaper, (Actor), (), (), ())
};

class Buff : public engine::Object {
public:
    virtual void Apply() = 0;
};

class Haste : public Buff {
public:
    void Apply() override {}
};

}  // namespace Orvane::Sample

namespace engine {
namespace {

using namespace Orvane::Sample;

TEST(ClassRegistry, CreatesByNameAndFindsByNameOrType) {
    ClassRegistry registry;
    const ClassEntry& actor = registry.Add<Actor>();
    const ClassEntry& hunter = registry.Add<Hunter>("Orvane.Hunter");
    EXPECT_EQ(actor.Name(), "Orvane.Actor");
    EXPECT_EQ(registry.Find("Orvane.Hunter"), &hunter);
    EXPECT_EQ(registry.Find("Orvane.hunter"), nullptr);
    EXPECT_EQ(registry.FindByType<Hunter>(), &hunter);
    // Lookup by type is exact: Walker has no entry, and neither its registered base nor its
    // registered subclass stands in for it.
    EXPECT_EQ(registry.FindByType<Walker>(), nullptr);
    EXPECT_THROW(registry.At("Orvane.Nobody"), MissingKey);

    // The counter is static and outlives this test, so the check compares against its value before
    // the call, not against zero.
    int before = Hunter::made;
    std::unique_ptr<Object> made = registry.At("Orvane.Hunter").Create();
    EXPECT_NE(dynamic_cast<Hunter*>(made.get()), nullptr);
    EXPECT_EQ(Hunter::made, before + 1);
    EXPECT_EQ(hunter.Fields().Count(), 2u);  // hp, speed: the unregistered Walker's fields come along
}

TEST(ClassRegistry, BasesSkipUnregisteredClassesWhateverTheOrder) {
    ClassRegistry registry;
    registry.Add<Hunter>("Orvane.Hunter");  // before its base
    registry.Add<Escaper>("Orvane.Escaper");
    registry.Add<Actor>();
    registry.Add<Haste>("Orvane.Haste");
    const ClassEntry& hunter = registry.At("Orvane.Hunter");
    ASSERT_NE(hunter.Base(), nullptr);
    EXPECT_EQ(hunter.Base()->Name(), "Orvane.Actor");
    EXPECT_TRUE(hunter.IsA("Orvane.Actor"));
    EXPECT_TRUE(hunter.IsA("Orvane.Hunter"));
    EXPECT_FALSE(hunter.IsA("Orvane.Escaper"));
    EXPECT_EQ(registry.At("Orvane.Haste").Base(), nullptr);  // Buff is not described
    // The names come in registration order, Hunter before Escaper, not alphabetically, and Actor
    // itself is not among them.
    EXPECT_EQ(registry.NamesDerivedFrom("Orvane.Actor"), (std::vector<std::string>{"Orvane.Hunter", "Orvane.Escaper"}));
    EXPECT_TRUE(registry.NamesDerivedFrom("Orvane.Nobody").empty());
}

TEST(ClassRegistry, RegisteringTwiceIsHarmlessClashesAreRefused) {
    ClassRegistry registry;
    const ClassEntry& first = registry.Add<Actor>();
    EXPECT_EQ(&registry.Add<Actor>(), &first);
    // Two kinds of clash: a second class under a taken name, then a known class under a second
    // name. The count of 1 below shows that neither refused call left an entry behind.
    EXPECT_THROW(registry.Add<Escaper>("Orvane.Actor"), Usage);
    EXPECT_THROW(registry.Add<Actor>("Orvane.Other"), Usage);
    EXPECT_EQ(registry.Count(), 1u);
}

TEST(ClassRegistry, AbstractClassesAreBasesButCannotBeCreated) {
    ClassRegistry registry;
    const ClassEntry& buff = registry.Add<Buff>("Orvane.Buff");
    EXPECT_TRUE(buff.Abstract());
    EXPECT_THROW(buff.Create(), Usage);
    EXPECT_NE(registry.Add<Haste>("Orvane.Haste").Create(), nullptr);
}

TEST(ClassRegistry, GlobalIsOneInstance) { EXPECT_EQ(&ClassRegistry::Global(), &ClassRegistry::Global()); }

}  // namespace
}  // namespace engine
