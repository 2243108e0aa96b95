/*
 * Checks that a name declared beside a type is found at compile time from another namespace, and
 * that readable names are built from it, also inside containers.
 */
#include "engine/reflect/TypeName.h"

#include <gtest/gtest.h>

namespace Orvane::Sample {
struct DataMgr {};
ENGINE_TYPE_NAME(DataMgr, "Orvane.DataMgr")
}  // namespace Orvane::Sample

struct Plain {};

namespace engine {
namespace {

TEST(TypeName, DeclaredNameIsFoundFromTheTypesOwnNamespace) {
    static_assert(TypeName<Orvane::Sample::DataMgr>() == "Orvane.DataMgr");
    // Const makes no difference to the name found.
    static_assert(TypeName<const Orvane::Sample::DataMgr>() == "Orvane.DataMgr");
    static_assert(HasTypeName<Orvane::Sample::DataMgr> && !HasTypeName<Plain> && !HasTypeName<int>);
}

TEST(TypeName, ReadableNamesSpellContainersWithTheirElements) {
    EXPECT_EQ(ReadableTypeName<std::int32_t>(), "int32");
    EXPECT_EQ(ReadableTypeName<std::uint8_t>(), "uint8");
    EXPECT_EQ(ReadableTypeName<std::string>(), "string");
    EXPECT_EQ(ReadableTypeName<std::vector<Orvane::Sample::DataMgr>>(), "vector<Orvane.DataMgr>");
    EXPECT_EQ((ReadableTypeName<std::map<std::string, std::optional<float>>>()), "map<string, optional<float>>");
    // Plain has no declared name, so its readable name comes from the type itself.
    EXPECT_EQ(ReadableTypeName<Plain>(), "Plain");
}

}  // namespace
}  // namespace engine
