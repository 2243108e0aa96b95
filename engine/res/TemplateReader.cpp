/*
 * Turns parsed JSON into object trees, for templates and for scenes, in two passes. The first
 * makes the objects with their transforms and components, parents before children, and notes which
 * JSON fields belong to which component. The second reads those fields, so a handle may point at
 * an object that stands later in the file. Handle paths are looked up from the roots the same
 * builder made, or lead to another template through Resources. A bad tree is thrown as an
 * exception up to one guard, which logs it and destroys what was built. The noted fields point
 * into the JSON value, which must outlive both passes.
 */
#include "engine/res/TemplateReader.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Json.h"
#include "engine/res/EngineTypes.h"
#include "engine/res/Resources.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Sections:
//   Builder          makes the objects and components of a tree, then reads their fields
//   TreeContext      resolves handle fields against the tree being built
//   TemplateReader   the entry points

namespace engine {
namespace {

namespace json = boost::json;

// A bad tree; the message is the whole log line.
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Declared ahead because the two classes need each other: the context keeps a reference to the
// builder, and the builder makes the context when it reads fields. The context's methods are
// therefore defined after the builder.
class Builder;

// ==== TreeContext ====

// Reads handle fields as paths in the tree: "Panel/Title" for an object, {"path": "Panel/Title", "type":
// "Orvane.Label"} for a component of it. Anything it can not resolve fails the whole tree.
class TreeContext final : public JsonContext {
public:
    explicit TreeContext(Builder& builder) : builder_(builder) {}

    void ReadRef(const json::value& value, RefBase& ref, std::string_view fieldPath) override;
    // {"asset": <template path>, "type": <component type, optional>}: the root of another template (loaded
    // through Resources, so shared with every other user of it) or a component on that root.
    void ReadAssetRef(const json::value& asset, const json::object& desc, RefBase& ref, const std::string& where);

    // Rewritten by ReadFields before each component is read; ReadRef adds the field's name to it.
    std::string where;  // "object [..] component [..]", for messages

private:
    Builder& builder_;
};

// ==== Builder ====

struct BuiltComponent {
    // Not owned: the scene object holds it. For a transform it is null from MakeTransform until
    // BuildObject has created the object.
    Component* component;
    const ClassEntry* entry;
    const json::object* fields;  // null when the JSON gives none
};

// What the second pass needs to know of one object. An object whose own description fails never
// gets into the builder's list.
struct BuiltObject {
    SceneObject* object;
    std::string place;                       // path from the top of the tree, for messages
    std::vector<BuiltComponent> components;  // [0] the transform
};

class Builder {
public:
    explicit Builder(std::string_view source) : source_(source), registry_(ClassRegistry::Global()) {
        EnsureEngineTypes();
    }

    // Ends the build by throwing, so code after a failed check may use the checked pointer without
    // a further test. Source "UI/Box", where "object [Panel]" and problem "\"name\" is not a text"
    // give: res: [UI/Box] object [Panel]: "name" is not a text, loading nothing.
    [[noreturn]] void Fail(std::string_view where, std::string_view problem) const {
        throw BuildError(fmt::format("res: [{}] {}: {}, loading nothing", source_, where, problem));
    }

    // --- objects and components ---
    // parentPlace is the parent's place ("" for the top of the tree); label stands for the object in messages until
    // its name is known ("children[2]").
    SceneObject& BuildObject(const json::value& value, const Ref<Transform>& parent, const std::string& parentPlace,
                             const std::string& label, std::string_view defaultName, bool templateRoot) {
        // Parent place "Panel" and name "Title" give "Panel/Title"; at the top of the tree the
        // name stands alone.
        auto placeOf = [&](std::string_view name) {
            return parentPlace.empty() ? std::string(name) : fmt::format("{}/{}", parentPlace, name);
        };
        const json::object* desc = value.if_object();
        if (desc == nullptr) Fail(fmt::format("object [{}]", placeOf(label)), "an object is a JSON object");
        // Only a template's root comes with a default name, the last segment of its path. Scene
        // roots and children pass an empty one and so must carry a "name" of their own.
        std::string name(defaultName);
        if (const json::value* given = desc->if_contains("name")) {
            const json::string* text = given->if_string();
            if (text == nullptr) Fail(fmt::format("object [{}]", placeOf(label)), "\"name\" is not a text");
            name.assign(text->data(), text->size());
        } else if (defaultName.empty()) {
            Fail(fmt::format("object [{}]", placeOf(label)), "the object has no \"name\"");
        }
        const std::string here = placeOf(name);
        const std::string where = fmt::format("object [{}]", here);

        BuiltObject built{nullptr, here, {}};
        const json::object* transformFields = nullptr;
        // Made before the object, which is created around it. A bad transform therefore fails
        // while nothing of this object exists yet. The call also adds entry [0] to
        // built.components, completed below.
        std::unique_ptr<Transform> transform = MakeTransform(*desc, where, built, transformFields);
        Ref<SceneObject> object = SceneObject::CreateWithTransform(name, std::move(transform), parent);
        if (templateRoot) {
            // Out of the running scene before anything that could wake is added.
            SceneManager& scenes = Engine::Current().Scenes();
            scenes.MoveToScene(object, scenes.Templates());
            // A set root_ also marks the whole build as a template, which changes how Resolve
            // reads paths.
            root_ = object.Get();
        } else if (parent.Empty()) {
            // Noted at once, before the checks that follow can fail, so that DestroyBuilt finds
            // the object. Children are not noted: they are reached through their root.
            roots_.push_back(object.Get());
        }
        built.object = object.Get();
        // Both values were unknown to MakeTransform's entry: the component belongs to the object
        // only now, and the fields came back through the out parameter.
        built.components[0].component = &object->GetTransform();
        built.components[0].fields = transformFields;

        if (const json::value* layer = desc->if_contains("layer")) object->Layer(ReadLayer(*layer, where));
        if (const json::value* active = desc->if_contains("active")) {
            const bool* flag = active->if_bool();
            if (flag == nullptr) Fail(where, "\"active\" is not true or false");
            // Set before the components are added, so they join an object that already has its
            // final flag.
            object->SetActive(*flag);
        }
        if (const json::value* components = desc->if_contains("components")) {
            const json::array* list = components->if_array();
            if (list == nullptr) Fail(where, "\"components\" is not an array");
            for (const json::value& entry : *list) AddComponent(*object, entry, where, built);
        }
        // Stored before the children are built, which keeps parents ahead of children in the list.
        // built is moved from here, so the code below uses here and not built.place. The recursion
        // can make the list grow and move its elements, so no reference into it may be held across
        // the calls.
        objects_.push_back(std::move(built));
        if (const json::value* children = desc->if_contains("children")) {
            const json::array* list = children->if_array();
            if (list == nullptr) Fail(where, "\"children\" is not an array");
            // The index goes into the label, so a child that fails before its name is known is
            // still found: the third child of "Panel" is reported as "Panel/children[2]".
            for (std::size_t i = 0; i < list->size(); ++i)
                BuildObject((*list)[i], Ref<Transform>(object->GetTransform()), here, fmt::format("children[{}]", i),
                            {}, false);
        }
        return *object;
    }

    // --- fields ---
    void ReadFields() {
        TreeContext ctx(*this);
        for (const BuiltObject& built : objects_) {
            for (const BuiltComponent& c : built.components) {
                // Without "fields" the component keeps the values it was created with.
                if (c.fields == nullptr) continue;
                ctx.where = fmt::format("object [{}] component [{}]", built.place, c.entry->Name());
                c.entry->Fields().ReadJson(*c.component, *c.fields, ctx);
                // Comes after the read, once the new values are in place. The cast also takes
                // types derived from Transform. A transform without JSON fields was skipped above
                // and is not marked here.
                if (auto* transform = dynamic_cast<Transform*>(c.component)) transform->MarkDirty();
            }
        }
    }

    // --- references ---
    // The object at path: from the template's root ("" is the root itself), or for a scene from its roots.
    SceneObject* Resolve(std::string_view path) const {
        // In a template the path starts below the root, whose own name is not part of it:
        // "Panel/Title" is the child Title of the root's child Panel. In a scene the first segment
        // picks a root: "Main Camera/Rig" splits into the root "Main Camera" and the rest "Rig".
        if (root_ != nullptr) {
            if (path.empty()) return root_;
            Ref<Transform> found = root_->GetTransform().Find(path);
            return found ? &found->Owner() : nullptr;
        }
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (SceneObject* root : roots_) {
            // The first root of that name decides. A later root with the same name is not
            // searched, even when the first has no object at the rest of the path.
            if (root->Name() != head) continue;
            if (slash == std::string_view::npos) return root;
            Ref<Transform> found = root->GetTransform().Find(path.substr(slash + 1));
            return found ? &found->Owner() : nullptr;
        }
        return nullptr;
    }
    bool IsTemplate() const { return root_ != nullptr; }
    const std::string& Source() const { return source_; }
    const ClassRegistry& Registry() const { return registry_; }

    // --- clean-up after a failure ---
    void DestroyBuilt() {
        // Only one of the two is in use: root_ for a template, roots_ for a scene.
        if (root_ != nullptr) Destroy(Ref<SceneObject>(root_));
        for (SceneObject* root : roots_) Destroy(Ref<SceneObject>(root));
    }

private:
    std::unique_ptr<Transform> MakeTransform(const json::object& desc, const std::string& where, BuiltObject& built,
                                             const json::object*& fields) {
        // Stands when the object has no "transform", or one without a "type". A "type" may name a
        // transform type derived from this one.
        std::string_view typeName = kTransformTypeName;
        if (const json::value* value = desc.if_contains("transform")) {
            const json::object* transform = value->if_object();
            if (transform == nullptr) Fail(where, "\"transform\" is not a JSON object");
            if (const json::value* type = transform->if_contains("type")) {
                const json::string* text = type->if_string();
                if (text == nullptr) Fail(where, "the transform's \"type\" is not a text");
                typeName = std::string_view(text->data(), text->size());
            }
            fields = FieldsOf(*transform, where);
        }
        const ClassEntry* entry = registry_.Find(typeName);
        if (entry == nullptr) Fail(where, fmt::format("unknown transform type [{}]", typeName));
        // Asks the registry about the type before anything is created; the cast below then tests
        // the C++ object itself.
        if (!entry->IsA(kTransformTypeName)) Fail(where, fmt::format("[{}] is not a transform type", typeName));
        if (entry->Abstract()) Fail(where, fmt::format("[{}] is abstract", typeName));
        std::unique_ptr<Object> made = entry->Create();
        auto* transform = dynamic_cast<Transform*>(made.get());
        if (transform == nullptr) Fail(where, fmt::format("[{}] is not a transform type", typeName));
        // Given up only once the cast has worked: until then made still owns the object and frees
        // it when Fail throws.
        made.release();
        // Must be the first entry, as BuildObject completes components[0]. Only the registry entry
        // is known at this point.
        built.components.push_back({nullptr, entry, nullptr});
        return std::unique_ptr<Transform>(transform);
    }

    void AddComponent(SceneObject& object, const json::value& value, const std::string& where, BuiltObject& built) {
        const json::object* desc = value.if_object();
        if (desc == nullptr) Fail(where, "a component is a JSON object with a \"type\"");
        const json::value* type = desc->if_contains("type");
        const json::string* text = type ? type->if_string() : nullptr;
        if (text == nullptr) Fail(where, "a component has no \"type\" text");
        std::string_view typeName(text->data(), text->size());
        const ClassEntry* entry = registry_.Find(typeName);
        if (entry == nullptr) Fail(where, fmt::format("unknown component type [{}]", typeName));
        // The object already has its one transform from MakeTransform, so a second one is refused
        // here.
        if (entry->IsA(kTransformTypeName))
            Fail(where,
                 fmt::format("[{}] is a transform: it goes under \"transform\", not among the components", typeName));
        if (entry->Abstract()) Fail(where, fmt::format("component type [{}] is abstract", typeName));
        std::unique_ptr<Object> made = entry->Create();
        auto* component = dynamic_cast<Component*>(made.get());
        if (component == nullptr) Fail(where, fmt::format("[{}] is not a component type", typeName));
        made.release();
        // Owns the component through the checks below: a bad "enabled" or "fields" frees it before
        // it has joined the object.
        std::unique_ptr<Component> owned(component);
        if (const json::value* enabled = desc->if_contains("enabled")) {
            const bool* flag = enabled->if_bool();
            if (flag == nullptr) Fail(where, fmt::format("component [{}]: \"enabled\" is not true or false", typeName));
            // Set before the component joins the object. For a component that is no behaviour,
            // "enabled" must still be true or false but changes nothing.
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->Enabled(*flag);
        }
        const json::object* fields = FieldsOf(*desc, fmt::format("{} component [{}]", where, typeName));
        object.AddComponent(std::move(owned));
        // The raw pointer stays good after the move above, since only the ownership went to the
        // object.
        built.components.push_back({component, entry, fields});
    }

    // Null means that there is no "fields" key. A key that holds JSON null is not an object and
    // fails, while an empty object is returned as it is.
    const json::object* FieldsOf(const json::object& desc, const std::string& where) const {
        const json::value* fields = desc.if_contains("fields");
        if (fields == nullptr) return nullptr;
        const json::object* object = fields->if_object();
        if (object == nullptr) Fail(where, "\"fields\" is not a JSON object");
        return object;
    }

    int ReadLayer(const json::value& value, const std::string& where) const {
        if (const json::string* name = value.if_string()) {
            int layer = SceneObject::NameToLayer(std::string_view(name->data(), name->size()));
            if (layer < 0) Fail(where, fmt::format("no layer is named [{}]", std::string_view(*name)));
            return layer;
        }
        // A whole number may be held as signed or as unsigned, so both are tried, and the range is
        // checked before the value is narrowed to int. -1 fails the lower bound and ends in Fail;
        // 5.5 is held as a double, matches neither form and ends there too.
        if (const std::int64_t* index = value.if_int64(); index != nullptr && *index >= 0 && *index < Layers::kCount)
            return int(*index);
        if (const std::uint64_t* index = value.if_uint64(); index != nullptr && *index < Layers::kCount)
            return int(*index);
        Fail(where, "\"layer\" is neither a layer name nor a whole number 0..31");
    }

    std::string source_;
    ClassRegistry& registry_;
    std::vector<BuiltObject> objects_;  // in file order, parents before children
    SceneObject* root_ = nullptr;       // a template's root
    // Holds the roots of this one file. A base scene is read by a builder of its own, so
    // references made here do not find the base's roots.
    std::vector<SceneObject*> roots_;   // a scene's roots
};

void TreeContext::ReadRef(const json::value& value, RefBase& ref, std::string_view fieldPath) {
    // The local name hides the member of the same name and adds the field to it, as in "object
    // [Box/Title] component [T] field [target]".
    const std::string where = fmt::format("{} field [{}]", this->where, fieldPath);
    const char* tree = builder_.IsTemplate() ? "the template" : "the scene";
    if (value.is_null()) {
        // An explicit null clears the handle, whatever value the component was created with.
        ref.Retarget(nullptr);
        return;
    }
    std::string_view path;
    // Left empty, it means that the object itself is wanted and not one of its components.
    std::string_view typeName;
    if (const json::string* text = value.if_string()) {
        path = std::string_view(text->data(), text->size());
    } else if (const json::object* desc = value.if_object()) {
        // Tested first: an object with "asset" points into another template, and a "path" beside
        // it is not read.
        if (const json::value* asset = desc->if_contains("asset")) {
            ReadAssetRef(*asset, *desc, ref, where);
            return;
        }
        const json::value* pathValue = desc->if_contains("path");
        const json::string* pathText = pathValue ? pathValue->if_string() : nullptr;
        if (pathText == nullptr) builder_.Fail(where, "a reference object has no \"path\" text");
        path = std::string_view(pathText->data(), pathText->size());
        if (const json::value* typeValue = desc->if_contains("type")) {
            const json::string* typeText = typeValue->if_string();
            if (typeText == nullptr) builder_.Fail(where, "the reference's \"type\" is not a text");
            typeName = std::string_view(typeText->data(), typeText->size());
        }
    } else {
        builder_.Fail(where, "a reference is null, a path text or {\"path\": ..., \"type\": ...}");
    }

    // "/Panel", "Panel/" and "a//b" are refused before any lookup. The empty path passes, as it
    // names the root of a template.
    bool wellFormed = !path.starts_with('/') && !path.ends_with('/') && path.find("//") == std::string_view::npos;
    SceneObject* object = wellFormed ? builder_.Resolve(path) : nullptr;
    if (object == nullptr) builder_.Fail(where, fmt::format("no object [{}] in {}", path, tree));
    if (typeName.empty()) {
        // A refused object most likely means that the author of the JSON left out the type, so the
        // message shows the form to write.
        if (!ref.Retarget(object))
            builder_.Fail(where, fmt::format("[{}] names an object, but the field holds a component handle; name the "
                                             "component's type: {{\"path\": \"{}\", \"type\": ...}}",
                                             path, path));
        return;
    }
    // Checked apart from the search below, so that a misspelt type is reported as unknown and not
    // as absent from the object.
    if (builder_.Registry().Find(typeName) == nullptr)
        builder_.Fail(where, fmt::format("unknown component type [{}] in the reference", typeName));
    // Takes the first component, in the object's order, whose type is typeName or derives from it.
    // typeid on the dereferenced pointer gives the type the component really has. If the field can
    // not hold that first match the tree fails; later components are not tried.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i).Get();
        const ClassEntry* entry = builder_.Registry().FindByType(typeid(*component));
        if (entry == nullptr || !entry->IsA(typeName)) continue;
        if (!ref.Retarget(component))
            builder_.Fail(where, fmt::format("the field can not hold the [{}] of [{}]", typeName, path));
        return;
    }
    builder_.Fail(where, fmt::format("object [{}] has no component [{}]", path, typeName));
}

// Two kinds of trouble are kept apart. A malformed reference, an unregistered type or a handle of
// the wrong kind is a mistake in this file and fails the tree. A template that does not load, or
// has no such component on its root, costs just this one field.
void TreeContext::ReadAssetRef(const json::value& asset, const json::object& desc, RefBase& ref,
                               const std::string& where) {
    const json::string* pathText = asset.if_string();
    if (pathText == nullptr) builder_.Fail(where, "the reference's \"asset\" is not a text");
    const std::string_view path(pathText->data(), pathText->size());
    std::string_view typeName;
    if (const json::value* typeValue = desc.if_contains("type")) {
        const json::string* typeText = typeValue->if_string();
        if (typeText == nullptr) builder_.Fail(where, "the reference's \"type\" is not a text");
        typeName = std::string_view(typeText->data(), typeText->size());
        if (builder_.Registry().Find(typeName) == nullptr)
            builder_.Fail(where, fmt::format("unknown component type [{}] in the reference", typeName));
    }
    // Cleared before loading, so that the returns below which find nothing leave the field none
    // and not at some earlier value.
    ref.Retarget(nullptr);
    // NOTE: a template that can not be had leaves the field none rather than failing this tree: the use of the
    // field fails (with its own log line) and everything else of the tree still works.
    Ref<SceneObject> root = Resources::Load(path);
    // Also reached when templates refer to each other in a circle: Resources::Load refuses the
    // inner request, and the outer template is still built with this field none. Loading may run
    // another builder while this one is reading fields; each keeps its own lists, so they do not
    // mix.
    if (!root) {
        Log::Error("res: [{}] {}: no template [{}], the field stays none", builder_.Source(), where, path);
        return;
    }
    if (typeName.empty()) {
        if (!ref.Retarget(root.Get()))
            builder_.Fail(where, fmt::format("[{}] is a template, but the field holds a component handle; name the "
                                             "component's type: {{\"asset\": \"{}\", \"type\": ...}}",
                                             path, path));
        return;
    }
    // Searches the components of the template's root alone; one on an object further down can not
    // be named this way.
    for (std::size_t i = 0; i < root->ComponentCount(); ++i) {
        Component* component = root->ComponentAt(i).Get();
        const ClassEntry* entry = builder_.Registry().FindByType(typeid(*component));
        if (entry == nullptr || !entry->IsA(typeName)) continue;
        if (!ref.Retarget(component))
            builder_.Fail(where, fmt::format("the field can not hold the [{}] of template [{}]", typeName, path));
        return;
    }
    Log::Error("res: [{}] {}: template [{}] has no component [{}] on its root, the field stays none", builder_.Source(),
               where, path, typeName);
}

// Runs build, logging and cleaning up when it fails.
template <class F>
bool Guarded(Builder& builder, std::string_view source, F&& build) {
    try {
        // ReadFields follows only when build has returned, with the tree complete. Both steps run
        // under the same guard, so a bad field undoes the tree just as a bad object does.
        build();
        builder.ReadFields();
        return true;
    } catch (const BuildError& error) {
        Log::Error(error.what());
    } catch (const std::exception& error) {
        // An exception from elsewhere does not carry a finished log line, so the source and the
        // exception's type are added. BuildError has to be caught before this, being a
        // std::exception itself.
        Log::Error("res: [{}] could not be built ({}: {}), loading nothing", source, DemangledTypeName(typeid(error)),
                   error.what());
    }
    // Reached from both handlers, after the error has been logged.
    builder.DestroyBuilt();
    return false;
}

// Called before the builder and outside Guarded, so that Usage reaches the caller instead of being
// logged as a bad file.
void RequireEngine() {
    if (!Engine::Exists()) throw Usage("res: objects are built inside an engine, and none exists");
}

}  // namespace

// ==== TemplateReader ====

Ref<SceneObject> TemplateReader::ReadTemplate(std::string_view source, const json::value& json,
                                              std::string_view rootName) {
    RequireEngine();
    Builder builder(source);
    SceneObject* root = nullptr;
    // The root's name serves twice: as the label in messages until the JSON's own name is read,
    // and as the name itself when the JSON gives none.
    bool built = Guarded(builder, source, [&] {
        if (!json.is_object()) builder.Fail("template", "a template is one JSON object, its root");
        root = &builder.BuildObject(json, {}, {}, std::string(rootName), rootName, true);
    });
    // built decides, not root: when reading the fields fails, root still points at the object that
    // DestroyBuilt has been told to destroy.
    return built ? Ref<SceneObject>(root) : Ref<SceneObject>{};
}

bool TemplateReader::ReadScene(std::string_view source, const json::value& json) {
    RequireEngine();
    Builder builder(source);
    return Guarded(builder, source, [&] {
        // A file that is no object, has no "roots" or holds something else there ends in the same
        // message. An empty array is accepted: it builds nothing and the scene counts as read.
        const json::object* file = json.if_object();
        const json::value* roots = file ? file->if_contains("roots") : nullptr;
        const json::array* list = roots ? roots->if_array() : nullptr;
        if (list == nullptr) builder.Fail("scene", "a scene file is a JSON object with a \"roots\" array");
        // Each root is built without a parent and so lands in roots_. Fields wait until the loop
        // is done, so an object under the first root may refer to one under the last.
        for (std::size_t i = 0; i < list->size(); ++i)
            builder.BuildObject((*list)[i], {}, {}, fmt::format("roots[{}]", i), {}, false);
    });
}

}  // namespace engine
