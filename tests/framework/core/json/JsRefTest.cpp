/*
 * Checks access to fields, properties and methods by name at run time. Fields come from the class
 * descriptions and the ClassRegistry, while properties and methods come from the JsMembers lists,
 * so a class can have the first without the second. Register fills both global tables before a
 * fixture test runs. JsRef looks up a name on an object, whereas JsRef2 goes from a class or
 * object to a method proxy, can choose overloads by parameter type, and calls through a bound
 * caller. Values travel as Box and must have the exact type the member expects.
 */
#include "framework/core/json/JsRef.h"

#include "framework/core/json/JsMembers.h"
#include "framework/core/json/JsRef2.h"
#include "engine/base/Failure.h"
#include "engine/reflect/ClassRegistry.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace jsref_test {

using engine::Box;

class Base : public engine::Object {
public:
    int hp = 10;

    int Heal(int amount) { return hp += amount; }
    std::string Describe() const { return "base"; }
    static int Twice(int v) { return v * 2; }
    // Public to C++; it counts as private in the lookups only because Register lists it after
    // Private().
    int Secret() const { return 7; }

    // Describes the field alone. The methods above are reachable by name only through the
    // JsMembers list.
    BOOST_DESCRIBE_CLASS(Base, (), (hp), (), ())
};

class Hero : public Base {
public:
    std::string name = "hero";
    float speed = 1.5f;

    int Level() const { return level_; }
    // Shares its name with the getter, so Register needs a cast to take the getter's address and a
    // lambda for the setter.
    void Level(int level) { level_ = level; }
    // Hides Base::Describe, which is not virtual. Both classes list the name, and a lookup on a
    // Hero has to choose this one.
    std::string Describe() const { return "hero " + name; }
    int Add() const { return 0; }
    int Add(int a, int b) const { return a + b; }
    std::string Pick(int index) const { return "int " + std::to_string(index); }
    std::string Pick(std::string key) const { return "key " + key; }
    // Writes value only when the key is "hp"; on any other key the caller's value stays as it was.
    bool TryGet(std::string key, int& value) const {
        if (key != "hp") return false;
        value = hp;
        return true;
    }
    // Reads the argument as well as writing it, so the caller must pass a starting number.
    void Bump(int& counter) const { ++counter; }
    std::string Greet(std::string who, int times) const {
        std::string text;
        for (int i = 0; i < times; ++i) text += "hi " + who + ";";
        return text;
    }
    // Does not read target, which serves to test a Box parameter with a null default.
    int Weigh(int grams, Box target) const { return grams; }
    void Fail() { throw engine::Usage("hero: failing on purpose"); }
    // Public to C++ as well; Register lists it under Protected().
    int Hidden() const { return 3; }

    BOOST_DESCRIBE_CLASS(Hero, (Base), (name, speed), (), ())

private:
    int level_ = 1;
};

// Registered for its fields only: no member list.
class Plain : public engine::Object {
public:
    int value = 4;
    BOOST_DESCRIBE_CLASS(Plain, (), (value), (), ())
};

// In no registry at all.
class Stranger : public engine::Object {};

void Register() {
    // The static runs the lambda once, however many fixtures are built. The tables are global, and
    // JsMembers throws when a member is registered twice.
    static const bool done = [] {
        auto& classes = engine::ClassRegistry::Global();
        classes.Add<Base>("Tests.Js.Base");
        classes.Add<Hero>("Tests.Js.Hero");
        classes.Add<Plain>("Tests.Js.Plain");
        // Private() applies to the entries after it, so moving Secret above that call would make
        // it public to the lookups.
        JsMembers::Global()
            .Add<Base>("Tests.Js.Base")
            .Method("Heal", &Base::Heal, {"amount"})
            .Method("Describe", &Base::Describe, {})
            .Static("Twice", &Base::Twice, {"v"})
            .Private()
            .Method("Secret", &Base::Secret, {});
        // The casts each select one overload. The speed property returns 99 on purpose, so that a
        // test can tell it from the field of the same name, which starts at 1.5. Title has no
        // setter and is therefore read-only. Hidden has to stay after Protected().
        JsMembers::Global()
            .Add<Hero>("Tests.Js.Hero")
            .Property("Level", static_cast<int (Hero::*)() const>(&Hero::Level),
                      [](Hero& h, int level) { h.Level(level); })
            .Property("Title", [](const Hero& h) { return "Sir " + h.name; })
            .Property("speed", [](const Hero&) { return 99.0f; })
            .Method("Describe", &Hero::Describe, {})
            .Method("Add", static_cast<int (Hero::*)() const>(&Hero::Add), {})
            .Method("Add", static_cast<int (Hero::*)(int, int) const>(&Hero::Add), {"a", "b"})
            .Method("Pick", static_cast<std::string (Hero::*)(int) const>(&Hero::Pick), {JsParam("index").In()})
            .Method("Pick", static_cast<std::string (Hero::*)(std::string) const>(&Hero::Pick), {"key"})
            .Method("TryGet", &Hero::TryGet, {"key", JsParam("value").Out()})
            .Method("Bump", &Hero::Bump, {"counter"})
            .Method("Greet", &Hero::Greet, {JsParam("who").Default("you"), JsParam("times").Default(1)})
            .Method("Weigh", &Hero::Weigh, {"grams", JsParam("target").Default(nullptr)})
            .Method("Fail", &Hero::Fail, {})
            .Protected()
            .Method("Hidden", &Hero::Hidden, {});
        return true;
    }();
    (void)done;
}

class JsRefTest : public ::testing::Test {
protected:
    // Fills the tables before the test body runs. Each test also gets a fresh hero, so hp starts
    // at 10 every time.
    JsRefTest() { Register(); }
    Hero hero;
};

// ==== JsRef ====

TEST_F(JsRefTest, TypeNamesAreShort) {
    EXPECT_EQ(JsRef::GetTypeName(nullptr), "null");
    EXPECT_EQ(JsRef::GetTypeName(&hero), "Hero");
    const Base& asBase = hero;
    EXPECT_EQ(JsRef::GetTypeName(&asBase), "Hero") << "the run-time class counts";
    // Element types appear under fixed-width names and without a namespace.
    EXPECT_EQ(JsRef::GetTypeName(std::vector<int>{}), "vector<int32>");
    Stranger stranger;
    // Naming a type works without the registry; only access by member name needs it.
    EXPECT_EQ(JsRef::GetTypeName(&stranger), "Stranger");
}

TEST_F(JsRefTest, FieldsByName) {
    EXPECT_EQ(JsRef::Get(&hero, "hp"), Box(10)) << "inherited field";
    EXPECT_EQ(JsRef::Get(&hero, "name"), Box(std::string("hero")));
    EXPECT_TRUE(JsRef::Get(&hero, "nothing").IsNone());
    EXPECT_TRUE(JsRef::Get(&hero, "Level").IsNone()) << "Get reaches fields only";

    JsRef::Set(&hero, "hp", 3);
    EXPECT_EQ(hero.hp, 3);
    // An unknown name is ignored on writing, while a known field given the wrong type throws.
    JsRef::Set(&hero, "nothing", 3);
    EXPECT_THROW(JsRef::Set(&hero, "hp", std::string("three")), engine::InvalidArgument);
    EXPECT_THROW(JsRef::Set(&hero, "speed", 2.0), engine::InvalidArgument) << "a double is not a float";
    // The refused writes left both fields as they were.
    EXPECT_EQ(hero.hp, 3);
    EXPECT_EQ(hero.speed, 1.5f);

    std::vector<std::string> names;
    JsRef::ForIn(&hero, [&](const engine::Field& f) { names.emplace_back(f.Name()); });
    // Fields of the base come first, then those of the class itself in the order they are
    // described.
    EXPECT_EQ(names, (std::vector<std::string>{"hp", "name", "speed"}));
}

TEST_F(JsRefTest, FieldsBeforePropertiesThroughFp) {
    EXPECT_EQ(JsRef::fp.Item(&hero, "Level"), Box(1)) << "a property when no field has the name";
    EXPECT_EQ(JsRef::fp.Item(&hero, "speed"), Box(1.5f)) << "the field wins over the property of its name";
    EXPECT_EQ(JsRef::property.Item(&hero, "speed"), Box(99.0f));
    EXPECT_TRUE(JsRef::fp.Item(&hero, "nothing").IsNone());
    EXPECT_TRUE(JsRef::field.Item(&hero, "Level").IsNone());
    EXPECT_TRUE(JsRef::property.Item(&hero, "hp").IsNone());

    JsRef::fp.Item(&hero, "Level", 4);
    EXPECT_EQ(hero.Level(), 4);
    JsRef::fp.Item(&hero, "hp", 8);
    EXPECT_EQ(hero.hp, 8);
    // As with JsRef::Set, writing to a name that is neither field nor property does nothing.
    JsRef::fp.Item(&hero, "nothing", 8);
    EXPECT_EQ(JsRef::property.Item(&hero, "Title"), Box(std::string("Sir hero")));
    EXPECT_THROW(JsRef::property.Item(&hero, "Title", std::string("x")), engine::InvalidArgument) << "read-only";
    // The setter takes an int, and a float is refused without conversion, so Level stays at 4.
    EXPECT_THROW(JsRef::property.Item(&hero, "Level", 2.5f), engine::InvalidArgument);
    EXPECT_EQ(hero.Level(), 4);
}

TEST_F(JsRefTest, MethodsByName) {
    // Heal returns the new hp: 10 + 5 = 15.
    EXPECT_EQ(JsRef::method.Item(&hero, "Heal", {Box(5)}), Box(15)) << "inherited";
    EXPECT_EQ(hero.hp, 15);
    EXPECT_EQ(JsRef::method.Item(&hero, "Describe", {}), Box(std::string("hero hero"))) << "the override";
    EXPECT_EQ(JsRef::method.Item(&hero, "Hidden", {}), Box(3)) << "its own non-public methods too";

    // The arguments sit in a named vector because outputs are written back into it. The empty box
    // is accepted for value since Register marks that parameter as Out.
    std::vector<Box> args{Box(std::string("hp")), Box()};
    EXPECT_EQ(JsRef::method.Item(&hero, "TryGet", args), Box(true));
    EXPECT_EQ(args[1], Box(15)) << "an output comes back in its argument";
    // Bump's parameter is a plain reference, so its box must hold a value going in and holds the
    // changed one, 2, afterwards.
    std::vector<Box> counter{Box(1)};
    JsRef::method.Item(&hero, "Bump", counter);
    EXPECT_EQ(counter[0], Box(2));

    // Without an argument list, Item only looks the method up. It gives nullptr for an unknown
    // name, where the calling form throws.
    const JsMethodInfo* heal = JsRef::method.Item(&hero, "Heal");
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->DeclaringClass(), "Tests.Js.Base");
    EXPECT_EQ(JsRef::method.Item(&hero, "nothing"), nullptr);
}

TEST_F(JsRefTest, OnlyListedMembersAreReached) {
    // Not listed, inherited private, static (JsRef sees instance members) and overloaded names.
    for (const char* absent : {"Weight", "Secret", "Twice", "hero", "~Hero", ""})
        EXPECT_THROW(JsRef::method.Item(&hero, absent, {}), engine::MissingObject) << absent;
    // Lookup by name alone cannot choose between the two overloads of Add, even though the empty
    // argument list would fit one of them.
    EXPECT_THROW(JsRef::method.Item(&hero, "Add", {}), AmbiguousMatch);
    EXPECT_THROW(JsRef::method.Item(&hero, "Add"), AmbiguousMatch);

    Base base;
    EXPECT_EQ(JsRef::method.Item(&base, "Secret", {}), Box(7)) << "private to Base, reached on a Base";
}

TEST_F(JsRefTest, BadCallsFailBeforeTheCall) {
    EXPECT_THROW(JsRef::method.Item(&hero, "Heal", {}), engine::InvalidArgument);
    EXPECT_THROW(JsRef::method.Item(&hero, "Heal", {Box(1), Box(2)}), engine::InvalidArgument);
    EXPECT_THROW(JsRef::method.Item(&hero, "Heal", {Box(1.0f)}), engine::InvalidArgument);
    // Too few arguments, too many and a wrong type were each refused before Heal ran, so hp never
    // moved.
    EXPECT_EQ(hero.hp, 10);
    EXPECT_THROW(JsRef::method.Item(&hero, "Fail", {}), engine::Usage) << "the method's failure passes through";

    EXPECT_THROW(JsRef::Get(nullptr, "hp"), engine::MissingObject);
    EXPECT_THROW(JsRef::Set(nullptr, "hp", 1), engine::MissingObject);
    EXPECT_THROW(JsRef::method.Item(nullptr, "Heal", {Box(1)}), engine::MissingObject);
    EXPECT_THROW(JsRef::ForIn(nullptr, [](const engine::Field&) {}), engine::MissingObject);
    Stranger stranger;
    // This differs from an unknown field on a registered class, which gives an empty box.
    EXPECT_THROW(JsRef::Get(&stranger, "x"), engine::Usage) << "a class outside the registry has nothing by name";

    Plain plain;
    EXPECT_EQ(JsRef::Get(&plain, "value"), Box(4));
    // Plain has no member list, which is treated like a list without that method.
    EXPECT_THROW(JsRef::method.Item(&plain, "value", {}), engine::MissingObject);
}

// ==== JsRef2 ====

const engine::ClassEntry& HeroClass() { return engine::ClassRegistry::Global().At("Tests.Js.Hero"); }

TEST_F(JsRefTest, ChainsFromModuleToCall) {
    // HeroClass() reads the registry and so relies on the fixture having run Register. Starting
    // from a class leaves instance empty, so an instance method found this way needs Bind before
    // Call.
    auto heroClass = JsRef2::Assembly(HeroClass()).Class("Tests.Js.Hero");
    ASSERT_EQ(heroClass.type, &HeroClass());
    EXPECT_FALSE(heroClass.instance);

    // The parameter types pick Add(int, int), which gives 2 + 3 = 5.
    auto add = heroClass.Method("Add", {typeid(int), typeid(int)});
    EXPECT_EQ(add.Bind(engine::Ref<engine::Object>(hero)).Call({Box(2), Box(3)}), Box(5));
    // Twice is declared in Base and still found through Hero; being static, it needs no caller.
    EXPECT_EQ(heroClass.StaticMethod("Twice", {typeid(int)}).Call({Box(4)}), Box(8));
    // Starting from an object carries that object along as the caller, so no Bind is needed.
    EXPECT_EQ(JsRef2::Class(&hero).Method("Pick", {typeid(std::string)}).Call({Box(std::string("k"))}),
              Box(std::string("key k")));
    EXPECT_THROW(JsRef2::Class(&hero).Method("Secret", JsRef2::EmptyTypes), engine::MissingObject)
        << "inherited private methods stay hidden from the derived class";

    // An unknown class does not throw here. The empty type is noticed at the next step of the
    // chain.
    auto missing = JsRef2::Assembly(HeroClass()).Class("Tests.Js.Nobody");
    EXPECT_EQ(missing.type, nullptr);
    EXPECT_THROW(missing.Method("Add"), engine::MissingObject);
}

TEST_F(JsRefTest, AnOverloadedNameFallsBackToTheOneWithoutParameters) {
    // Unlike JsRef::method, this lookup settles an ambiguous name by taking the overload without
    // parameters, and throws only if there is none.
    auto proxy = JsRef2::Class(&hero).Method("Add");
    ASSERT_NE(proxy.methodInfo, nullptr);
    EXPECT_TRUE(proxy.methodInfo->Parameters().empty());
    EXPECT_EQ(proxy.Call(), Box(0));
    EXPECT_THROW(JsRef2::Class(&hero).Method("Pick"), AmbiguousMatch) << "no overload without parameters";
    // Parameter types must match exactly; a float does not select the overload for ints.
    EXPECT_THROW(JsRef2::Class(&hero).Method("Add", {typeid(float)}), engine::MissingObject);
    EXPECT_THROW(JsRef2::Class(&hero).Method("nothing"), engine::MissingObject);

    // This entry reports a miss through an empty methodInfo, so the failure comes at Call and not
    // at the lookup.
    auto none = JsRef2::Class(HeroClass()).StaticMethod_Overloaded("Add", {typeid(std::string)});
    EXPECT_EQ(none.methodInfo, nullptr);
    EXPECT_THROW(none.Call(), engine::MissingObject);
    const engine::ClassEntry& baseClass = engine::ClassRegistry::Global().At("Tests.Js.Base");
    EXPECT_NE(JsRef2::Class(baseClass).StaticMethod_Overloaded("Secret", {}).methodInfo, nullptr)
        << "its own private methods are found";
}

TEST_F(JsRefTest, ProxiesCallOnTheirCaller) {
    Hero other;
    other.name = "other";
    auto describe = JsRef2::Class(HeroClass()).Method("Describe");
    EXPECT_THROW(describe.Call(), engine::MissingObject) << "an instance method without a caller";
    JsRef2::MethodProxy& same = describe.Bind(engine::Ref<engine::Object>(hero));
    EXPECT_EQ(&same, &describe);
    // Binding again replaces hero as the caller, and since Bind returns the proxy itself, same
    // refers to the rebound proxy too.
    describe.Bind(engine::Ref<engine::Object>(other));
    EXPECT_EQ(describe.Call(), Box(std::string("hero other")));

    auto gone = std::make_unique<Hero>();
    auto bound = JsRef2::Method(gone.get(), "Describe");
    // The proxy does not keep its caller alive; it must notice at Call that the object is gone.
    gone.reset();
    EXPECT_THROW(bound.Call(), engine::MissingObject) << "a destroyed caller is caught, not reached";

    // This shortcut does not fall back to the overload without parameters, as the class proxy's
    // Method does. A non-public name gives an empty methodInfo instead.
    EXPECT_THROW(JsRef2::Method(&hero, "Add"), AmbiguousMatch);
    EXPECT_EQ(JsRef2::Method(&hero, "Hidden").methodInfo, nullptr) << "public methods only";
    EXPECT_EQ(JsRef2::Method(&hero, "Twice").Call({Box(5)}), Box(10)) << "static ones included";
    EXPECT_THROW(JsRef2::Method(nullptr, "Add"), engine::MissingObject);
    EXPECT_THROW(JsRef2::Class(nullptr), engine::MissingObject);
}

TEST_F(JsRefTest, MethodListingsForTheLog) {
    auto heroClass = JsRef2::Class(HeroClass());
    // Lists the public methods, the class's own in registration order and then the inherited ones.
    // Base's Describe is left out because Hero has one with the same signature, and Hidden and
    // Secret are not public. The plain reference of Bump shows as ref, the Out mark as out, and a
    // null default prints as nothing after the equals sign.
    EXPECT_EQ(heroClass.GetLog_AllMethods(),
              "AllMethods in \"Tests.Js.Hero\" :\n"
              "Describe();\n"
              "Add();\n"
              "Add(int32 a, int32 b);\n"
              "Pick(in int32 index);\n"
              "Pick(string key);\n"
              "TryGet(string key, out int32 value);\n"
              "Bump(ref int32 counter);\n"
              "Greet(string who = you, int32 times = 1);\n"
              "Weigh(int32 grams, Box target = );\n"
              "Fail();\n"
              "Heal(int32 amount);\n"
              "Twice(int32 v);\n");
    EXPECT_EQ(heroClass.GetLog_OverloadedWithMethod("Add"),
              "Overloaded with Method \"Add\" :\n"
              "Add();\n"
              "Add(int32 a, int32 b);\n");
    EXPECT_EQ(heroClass.GetLog_OverloadedWithMethod("add"), "Overloaded with Method \"add\" :\n") << "case counts";
    // A non-public name gives the heading alone, just like a name that does not exist.
    EXPECT_EQ(heroClass.GetLog_OverloadedWithMethod("Hidden"), "Overloaded with Method \"Hidden\" :\n");
}

// ==== JsMembers ====

TEST(JsMembersTest, RegistrationsAreChecked) {
    // A separate table, so these deliberate mistakes never reach the global one that the other
    // tests use.
    JsMembers members;
    auto builder = members.Add<Hero>("Tests.Js.Hero");
    // Two parameters need two names.
    EXPECT_THROW(builder.Method("Add", static_cast<int (Hero::*)(int, int) const>(&Hero::Add), {"a"}), engine::Usage);
    // Heal takes its amount by value, so there is nothing an output could be written to.
    EXPECT_THROW(builder.Method("Heal", &Base::Heal, {JsParam("amount").Out()}), engine::Usage);
    // A default must have the parameter's own type; a text does not fit an int.
    EXPECT_THROW(builder.Method("Heal", &Base::Heal, {JsParam("amount").Default(std::string("x"))}), engine::Usage);
    // This succeeds, so the two refused attempts at Heal left no entry behind. The repeat below is
    // refused although its parameter name differs, since that name does not tell two methods
    // apart.
    builder.Method("Heal", &Base::Heal, {"amount"});
    EXPECT_THROW(builder.Method("Heal", &Base::Heal, {"again"}), engine::Usage);
    builder.Property("Title", [](const Hero& h) { return h.name; });
    EXPECT_THROW(builder.Property("Title", [](const Hero& h) { return h.name; }), engine::Usage);
    // A class that already has a list cannot be added again under a second name.
    EXPECT_THROW(members.Add<Hero>("Tests.Js.Other"), engine::Usage);
}

}  // namespace jsref_test
