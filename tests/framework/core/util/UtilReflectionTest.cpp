/*
 * Checks two helpers that turn a described enum into a map: Enum2Dict goes from member name to
 * value, Enum2Types from value to the registered class whose name is a prefix plus the member
 * name. The registry is a local one passed in, so the classes added here stay out of the global
 * registry.
 */
#include "framework/core/util/UtilReflection.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassRegistry.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

namespace {

// Alias repeats C's value: a map keyed by name holds both, a map keyed by value has one entry for
// the two.
enum class Kind : int { A = 0, _B = 1, C = 2, Alias = 2 };
BOOST_DESCRIBE_ENUM(Kind, A, _B, C, Alias)

class KindBase : public engine::Object {};
class KindA : public KindBase {};
class KindAlias : public KindBase {};
class KindCOther : public KindBase {};

TEST(UtilReflection, Enum2DictSkipsDashedNamesOnRequest) {
    const auto all = Util::Reflection::Enum2Dict<Kind>(false);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all.at("_B"), Kind::_B);
    EXPECT_EQ(all.at("Alias"), Kind::C);
    const auto dashless = Util::Reflection::Enum2Dict<Kind>(true);
    EXPECT_EQ(dashless.size(), 3u);
    EXPECT_EQ(dashless.count("_B"), 0u);
}

TEST(UtilReflection, Enum2TypesLooksUpNamespacePlusMemberName) {
    engine::ClassRegistry registry;
    const engine::ClassEntry& base = registry.Add<KindBase>("Game.Kind.Base");
    const engine::ClassEntry& a = registry.Add<KindA>("Game.Kind.A");
    registry.Add<KindCOther>("Game.Kind.c");  // another letter case: not C's class

    const auto noDefault = Util::Reflection::Enum2Types<Kind>("Game.Kind.", nullptr, true, registry);
    // A and C remain, since _B is skipped and Alias falls on C's key.
    ASSERT_EQ(noDefault.size(), 2u);
    EXPECT_EQ(noDefault.at(Kind::A), &a);
    EXPECT_EQ(noDefault.at(Kind::C), nullptr) << "a member without a class still has its entry";
    EXPECT_EQ(noDefault.count(Kind::_B), 0u);

    const auto withDefault = Util::Reflection::Enum2Types<Kind>("Game.Kind.", &base, false, registry);
    // Without skipping, _B has an entry too, and having no class of its own it gets base.
    EXPECT_EQ(withDefault.size(), 3u);
    EXPECT_EQ(withDefault.at(Kind::_B), &base);

    const engine::ClassEntry& alias = registry.Add<KindAlias>("Game.Kind.Alias");
    EXPECT_EQ(Util::Reflection::Enum2Types<Kind>("Game.Kind.", nullptr, true, registry).at(Kind::C), &alias)
        << "of two names of one value, the later one's class wins";
    // The name looked up here is Game.KindA, which was not registered.
    EXPECT_EQ(Util::Reflection::Enum2Types<Kind>("Game.Kind", nullptr, true, registry).at(Kind::A), nullptr)
        << "nothing is put between namespace and name";
}

}  // namespace
