#pragma once

#include "engine/core/Object.h"
#include "engine/core/RefBase.h"
#include "engine/reflect/Json.h"

#include <map>
#include <string>

// Test stand-ins for handles: Node objects, a handle to them, and a JSON context that names nodes.
namespace engine::test {

struct Node : Object {
    explicit Node(std::string n = {}) : name(std::move(n)) {}
    std::string name;
};

// Points at a Node or at nothing; refuses other objects, as a typed handle does.
class TestRef : public RefBase {
public:
    TestRef() = default;
    explicit TestRef(Node* target) : target_(target) {}
    Object* Target() const override { return target_; }
    bool Retarget(Object* target) override {
        if (target && !dynamic_cast<Node*>(target)) return false;
        target_ = static_cast<Node*>(target);
        return true;
    }
    Node* Get() const { return target_; }
    friend bool operator==(const TestRef& a, const TestRef& b) { return a.target_ == b.target_; }

private:
    Node* target_ = nullptr;
};

// Reads a handle from a node's name and writes it back as that name.
class NamingContext : public JsonContext {
public:
    using JsonContext::JsonContext;
    std::map<std::string, Node*> nodes;
    std::vector<std::string> readPaths;  // fieldPath of every ReadRef, in order

    void ReadRef(const boost::json::value& value, RefBase& ref, std::string_view fieldPath) override {
        readPaths.emplace_back(fieldPath);
        const boost::json::string* name = value.if_string();
        auto found = name ? nodes.find(std::string(*name)) : nodes.end();
        ref.Retarget(found != nodes.end() ? found->second : nullptr);
    }
    boost::json::value WriteRef(const RefBase& ref) override {
        auto* node = dynamic_cast<Node*>(ref.Target());
        if (!node) return nullptr;
        return boost::json::value(node->name);
    }
};

}  // namespace engine::test
