/*
 * Exercises AndroidObject, which calls methods of a Java-style class by name, against classes
 * simulated in C++. The fixture registers a factory for "test.Echo"; constructing an AndroidObject
 * with that name runs the factory, and Call passes its arguments as AndroidValue variants to Echo,
 * whose result is checked against the type the caller asked for. Failures appear as
 * AndroidException with the texts a Java runtime would give, and the tests compare several of them
 * word for word.
 */
#include "engine/platform/AndroidObject.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "engine/platform/AndroidClassRegistry.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// A simulated class whose methods echo what they get, to show the calls by name with their arguments.
class Echo final : public SimulatedAndroidObject {
public:
    explicit Echo(std::int32_t base) : base_(base) {}
    // A method is chosen by its name, the number of arguments and the exact type each variant
    // holds. Nothing is converted, so a call that differs in any of these falls through to
    // NoSuchMethod.
    AndroidValue Call(std::string_view method, std::span<const AndroidValue> args) override {
        if (method == "add" && args.size() == 1 && std::holds_alternative<std::int32_t>(args[0]))
            return base_ + std::get<std::int32_t>(args[0]);
        if (method == "concat" && args.size() == 2 && std::holds_alternative<std::string>(args[0]) &&
            std::holds_alternative<std::string>(args[1]))
            return std::get<std::string>(args[0]) + std::get<std::string>(args[1]);
        if (method == "reverse" && args.size() == 1 && std::holds_alternative<std::vector<std::int32_t>>(args[0])) {
            // A copy, since the arguments are read-only to the method; the caller's vector keeps
            // its order.
            auto v = std::get<std::vector<std::int32_t>>(args[0]);
            std::reverse(v.begin(), v.end());
            return v;
        }
        // The empty value stands for a method that returns nothing.
        if (method == "clear" && args.empty()) return {};
        // Has to throw, as no return follows it.
        NoSuchMethod("test.Echo", method, args);
    }

private:
    std::int32_t base_;
};

class AndroidObjectTest : public PlatformFixture {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with a platform on which
    // the class is registered.
    AndroidObjectTest() {
        Install().AndroidClasses().Add("test.Echo", [](std::span<const AndroidValue> args) {
            // The factory plays the constructor and checks its arguments itself: exactly one int,
            // or the exception Java code would raise for an unknown constructor.
            if (args.size() != 1 || !std::holds_alternative<std::int32_t>(args[0]))
                throw AndroidException("java.lang.NoSuchMethodError: no such constructor");
            return std::make_unique<Echo>(std::get<std::int32_t>(args[0]));
        });
    }
};

TEST_F(AndroidObjectTest, AClassThatIsNotThereThrowsAsOnAPhoneWithoutIt) {
    try {
        AndroidObject missing("com.example.NotShipped");
        // Reached only if the constructor did not throw; without it a missing exception would let
        // the test pass.
        FAIL() << "no exception";
    } catch (const AndroidException& e) {
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.NotShipped");
    }
    EXPECT_THROW(AndroidObject("test.Echo"), AndroidException);  // constructor arguments it does not take
}

TEST_F(AndroidObjectTest, MethodsAreCalledByNameWithTheirArgumentsAndResults) {
    AndroidObject echo("test.Echo", {AndroidValue(std::int32_t(40))});
    EXPECT_EQ(echo.ClassName(), "test.Echo");
    // Echo adds its base from the constructor: 40 + 2 = 42. The plain int literal arrives as a
    // 32-bit int, which is the type "add" looks for.
    EXPECT_EQ(echo.Call<std::int32_t>("add", 2), 42);
    EXPECT_EQ(echo.Call<std::string>("concat", "Game", "Entry"), "GameEntry");
    EXPECT_EQ(echo.Call<std::vector<std::int32_t>>("reverse", std::vector<std::int32_t>{1, 2, 3}),
              (std::vector<std::int32_t>{3, 2, 1}));
    echo.Call("clear");
    AndroidObject copy = echo;  // the same object
    // Adding 0 reads the base back, showing that the copy reaches an object built with 40.
    EXPECT_EQ(copy.Call<std::int32_t>("add", 0), 40);
}

TEST_F(AndroidObjectTest, WrongMethodsArgumentsAndResultsThrow) {
    AndroidObject echo("test.Echo", {AndroidValue(std::int32_t(1))});
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Wrong in four ways: an unknown name, a long where an int is wanted, a string where an int is
    // wanted, and a result asked for as the wrong type. In the last the method itself matches, so
    // the message names the return type and not the arguments.
    const Case cases[] = {
        {[&] { echo.Call("missing"); }, "java.lang.NoSuchMethodError: no method test.Echo.missing taking ()"},
        {[&] { echo.Call("add", std::int64_t(2)); },
         "java.lang.NoSuchMethodError: no method test.Echo.add taking (long)"},
        {[&] { echo.Call("add", "two"); }, "java.lang.NoSuchMethodError: no method test.Echo.add taking (String)"},
        {[&] { echo.Call<std::string>("add", 2); },
         "java.lang.NoSuchMethodError: test.Echo.add returns int, not String"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // ADD_FAILURE and not FAIL, which would return and leave the remaining cases untried.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const AndroidException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An AndroidObject made without a class has nothing to call, and this is reported as
    // MissingObject, not as a Java exception.
    EXPECT_THROW(AndroidObject().Call("add", 1), MissingObject);
}

TEST_F(AndroidObjectTest, TheSystemUtilitiesLogVibrationPatterns) {
    AndroidObject utils("com.tovrin.androidsystemutils.SystemUtils");
    utils.Call("PlayVibrate", std::vector<std::int64_t>{0, 60, 0}, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "android: vibrate pattern [0, 60, 0] repeat -1"));
    // The same numbers as 32-bit ints are refused: the pattern has to be an array of longs, as in
    // the call above.
    EXPECT_THROW(utils.Call("PlayVibrate", std::vector<std::int32_t>{0, 60, 0}, -1), AndroidException);
}

}  // namespace
}  // namespace engine::testing
