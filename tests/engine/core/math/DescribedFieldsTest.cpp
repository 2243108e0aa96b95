// The JSON walker reads and writes the maths types through their described fields; these names and their order
// are the keys of every template and saved record that holds a vector, rotation, colour or box.
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

template <typename T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { names.push_back(member.name); });
    return names;
}

using Names = std::vector<std::string>;

TEST(DescribedFields, KeysOfEveryMathsType) {
    EXPECT_EQ(FieldNames<Vector2>(), (Names{"x", "y"}));
    EXPECT_EQ(FieldNames<Vector3>(), (Names{"x", "y", "z"}));
    EXPECT_EQ(FieldNames<Vector4>(), (Names{"x", "y", "z", "w"}));
    EXPECT_EQ(FieldNames<Quaternion>(), (Names{"x", "y", "z", "w"}));
    EXPECT_EQ(FieldNames<Color>(), (Names{"r", "g", "b", "a"}));
    EXPECT_EQ(FieldNames<Color32>(), (Names{"r", "g", "b", "a"}));
    EXPECT_EQ(FieldNames<Rect>(), (Names{"x", "y", "width", "height"}));
    EXPECT_EQ(FieldNames<Bounds>(), (Names{"center", "extents"}));
    EXPECT_EQ(FieldNames<Matrix4x4>(), (Names{"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31", "m02", "m12",
                                              "m22", "m32", "m03", "m13", "m23", "m33"}));
}

TEST(DescribedFields, MembersReachTheRightStorage) {
    // Written through the described member pointers, read back through the type's own access.
    Matrix4x4 m = Matrix4x4::zero;
    float next = 0;
    boost::mp11::mp_for_each<boost::describe::describe_members<Matrix4x4, boost::describe::mod_public>>(
        [&](auto member) { m.*member.pointer = next++; });
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) EXPECT_EQ(m(row, col), static_cast<float>(col * 4 + row));
    }
}

}  // namespace
}  // namespace engine
