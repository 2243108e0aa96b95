/*
 * Checks that a FieldList built from a class description can read, write, copy and serialize an
 * object's fields by name, and can visit the handles inside it. Door is the main sample: it
 * inherits fields from Part and holds handles directly, in containers, in an optional struct and
 * behind two kinds of smart pointer. Its private elapsed_ is described as private and must stay
 * out of reach in every operation. The JSON test adds a NamingContext, which turns handles into
 * node names and back.
 */
#include "engine/reflect/FieldList.h"

#include "tests/engine/reflect/TestRef.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::NamingContext;
using test::Node;
using test::TestRef;

// A struct with a handle of its own, so the tests can see whether a visit goes down into nested
// records. The default of 90 shows later that a key absent from the JSON leaves the field alone.
struct Hinge {
    TestRef pivot;
    float angle = 90;
};
BOOST_DESCRIBE_STRUCT(Hinge, (), (pivot, angle))

class Part : public Object {
public:
    int hp = 10;
    TestRef owner;
    std::string label = "part";
    BOOST_DESCRIBE_CLASS(Part, (Object), (hp, owner, label), (), ())
};

class Door : public Part {
public:
    float openSeconds = 1.5f;
    std::vector<TestRef> links;
    std::array<TestRef, 2> pair;
    std::optional<Hinge> hinge;
    std::unique_ptr<Hinge> spare;
    std::shared_ptr<Hinge> shared;  // not visited: its target may be shared with another object
    BOOST_DESCRIBE_CLASS(Door, (Part), (openSeconds, links, pair, hinge, spare, shared), (), (elapsed_))

    float Elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0;  // run-time only: never reachable by name
};

// It has no description, so its field list is empty; it also serves as the unrelated object that a
// Door list must refuse.
class Other : public Object {};

TEST(FieldList, BaseFieldsFirstThenDeclarationOrder) {
    FieldList fields = FieldList::Of<Door>("Orvane.Door");
    std::vector<std::string> names, types;
    for (const Field& f : fields.Fields()) {
        names.emplace_back(f.Name());
        types.push_back(f.TypeName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"hp", "owner", "label", "openSeconds", "links", "pair", "hinge", "spare",
                                               "shared"}));
    EXPECT_EQ(types[0], "int32");
    EXPECT_EQ(types[2], "string");
    EXPECT_EQ(types[3], "float");
    EXPECT_EQ(types[4], "vector<test::TestRef>");
    EXPECT_EQ(fields.Find("elapsed_"), nullptr);
    EXPECT_EQ(FieldList::Of<Other>().Count(), 0u);
}

TEST(FieldList, GetAndSetByName) {
    FieldList fields = FieldList::Of<Door>("Orvane.Door");
    Door door;
    Node n("n");
    fields.Set(door, "openSeconds", 3.0f);
    // The literal is boxed as a std::string, which is why it matches the field's type exactly. The
    // float above needs its f suffix for the same reason.
    fields.Set(door, "label", "gate");
    fields.Set(door, "owner", TestRef(&n));
    EXPECT_EQ(door.openSeconds, 3.0f);
    EXPECT_EQ(door.label, "gate");
    EXPECT_EQ(door.owner.Get(), &n);
    EXPECT_EQ(fields.Get(door, "hp"), Box(10));
    EXPECT_EQ(fields.Get(door, "owner"), Box(TestRef(&n)));
    fields.Set(door, "owner", Box());  // none empties a handle
    EXPECT_EQ(door.owner.Get(), nullptr);

    try {
        fields.Set(door, "openSeconds", 3.0);  // a double is not a float
        FAIL() << "no InvalidCast";
    } catch (const InvalidCast& e) {
        EXPECT_STREQ(e.what(), "fields: [Orvane.Door.openSeconds] is [float], the value is [double]");
    }
    // Still the 3 set earlier: the refused double changed nothing.
    EXPECT_EQ(door.openSeconds, 3.0f);
    // An empty box suits a handle, as above, but an int has no empty state, so it is refused.
    EXPECT_THROW(fields.Set(door, "hp", Box()), InvalidCast);
    try {
        (void)fields.Get(door, "elapsed_");
        FAIL() << "no MissingKey";
    } catch (const MissingKey& e) {
        EXPECT_STREQ(e.what(), "fields: [Orvane.Door] has no field [elapsed_]");
    }
    EXPECT_THROW(fields.Set(door, "nothing", 1), MissingKey);
    EXPECT_THROW((void)fields.Get(door, "spare"), Usage);  // a unique_ptr cannot be boxed

    Other other;
    Part part;
    EXPECT_THROW((void)fields.Get(other, "hp"), InvalidCast);
    EXPECT_THROW((void)fields.Get(part, "hp"), InvalidCast);    // a base object is not a Door
    EXPECT_EQ(FieldList::Of<Part>().Get(door, "hp"), Box(10));  // a derived one is a Part
}

TEST(FieldList, CopyFieldsCopiesDescribedFieldsOnly) {
    FieldList fields = FieldList::Of<Door>();
    Node a("a");
    Door from;
    from.hp = 3;
    from.owner = TestRef(&a);
    from.links = {TestRef(&a)};
    from.hinge = Hinge{TestRef(&a), 45};
    from.spare = std::make_unique<Hinge>(Hinge{TestRef(), 10});
    from.shared = std::make_shared<Hinge>();
    Door to;
    fields.CopyFields(from, to);
    EXPECT_EQ(to.hp, 3);
    EXPECT_EQ(to.owner.Get(), &a);
    EXPECT_EQ(to.links, from.links);
    EXPECT_EQ(to.hinge->angle, 45);
    // Stops the test here if the pointer is null, because the lines below dereference it.
    ASSERT_NE(to.spare, nullptr);
    EXPECT_NE(to.spare.get(), from.spare.get());  // a copy of the target, not a second owner
    EXPECT_EQ(to.spare->angle, 10);
    // Pointer equality: the shared_ptr is copied as it is, so both doors now share one Hinge,
    // unlike spare.
    EXPECT_EQ(to.shared, from.shared);
    EXPECT_EQ(to.Elapsed(), 0);
    Other other;
    EXPECT_THROW(fields.CopyFields(from, other), InvalidCast);
}

TEST(FieldList, ForEachRefReachesEveryHandleHeldByValue) {
    FieldList fields = FieldList::Of<Door>();
    Node a("a"), b("b"), c("c"), d("d"), e("e"), copyOfA("a'");
    Door door;
    door.owner = TestRef(&a);
    door.links = {TestRef(&b), TestRef(&a)};
    door.pair = {TestRef(&c), TestRef()};
    door.hinge = Hinge{TestRef(&d), 0};
    door.shared = std::make_shared<Hinge>(Hinge{TestRef(&e), 0});

    std::vector<Object*> seen;
    fields.ForEachRef(door, [&](RefBase& ref) { seen.push_back(ref.Target()); });
    // Field order, then element order: owner gives a, links give b and a, pair gives c and an
    // empty handle, hinge gives d. Empty handles are visited too. The null spare adds nothing, and
    // e is absent because it sits behind shared.
    EXPECT_EQ(seen, (std::vector<Object*>{&a, &b, &a, &c, nullptr, &d}));

    // What a clone does: point every handle at the copy of its target.
    fields.ForEachRef(door, [&](RefBase& ref) {
        // The visitor receives the handle by reference, so retargeting changes the door itself.
        // Two handles point at a, owner and links[1], and both must move.
        if (ref.Target() == &a) ref.Retarget(&copyOfA);
    });
    EXPECT_EQ(door.owner.Get(), &copyOfA);
    EXPECT_EQ(door.links[1].Get(), &copyOfA);
    EXPECT_EQ(door.links[0].Get(), &b);
}

TEST(FieldList, JsonThroughTheList) {
    FieldList fields = FieldList::Of<Door>("Orvane.Door");
    Node a("a");
    NamingContext ctx;
    ctx.nodes = {{"a", &a}};
    Door door;
    LogCapture log;
    // The pushed name becomes the front of the paths in warnings, hence Body/Door.hp below. It is
    // popped after the read, so the later write and read start without it.
    ctx.PushField("Body/Door");  // where a loader would stand
    fields.ReadJson(door,
                    JsonParse(R"({"hp": "x", "owner": "a", "links": ["a", "zz"], "elapsed_": 5,
                                        "hinge": {"pivot": "a"}})")
                        .as_object(),
                    ctx);
    ctx.Pop();
    EXPECT_EQ(door.hp, 10);
    // Comparing the whole list shows that hp is the sole warning: the unknown node zz and the
    // private elapsed_ add none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"json: [Body/Door.hp] expected a number, keeping the default"});
    EXPECT_EQ(door.owner.Get(), &a);
    // zz is not among the context's nodes, so its element stays in the list as an empty handle and
    // positions are kept.
    EXPECT_EQ(door.links, (std::vector<TestRef>{TestRef(&a), TestRef()}));
    EXPECT_EQ(door.hinge->pivot.Get(), &a);
    EXPECT_EQ(door.hinge->angle, 90);
    EXPECT_EQ(door.Elapsed(), 0);

    boost::json::object written = fields.WriteJson(door, ctx);
    EXPECT_EQ(written.at("owner"), boost::json::value("a"));
    EXPECT_FALSE(written.contains("elapsed_"));
    Door back;
    fields.ReadJson(back, written, ctx);
    // Door has no ==, so the round trip is judged by writing the second door and comparing the
    // JSON.
    EXPECT_EQ(boost::json::value(fields.WriteJson(back, ctx)), boost::json::value(written));
}

}  // namespace
}  // namespace engine
