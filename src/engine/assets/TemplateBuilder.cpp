/*
 * Turns an expanded template into a tree of sleeping objects, sets their fields from the
 * attributes and binds references that were not written. Builder works in passes: it creates all
 * objects, fills them, invalidates the transforms and, given a report, runs the checks.
 * Neighbourhood searches the finished tree for the target of a reference and uses Builder's map
 * from object to node to tell which file an object was written in. That map points into the
 * caller's TemplateNode tree, which must stay alive during the build.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/ValueError.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

using Attribute = TemplateNode::Attribute;
using NodeMap = std::unordered_map<const GameObject*, const TemplateNode*>;

/// Looks for the targets of one component's references. Objects written in the file being read
/// come before those inside the templates it uses.
class Neighbourhood final : public SceneScope {
public:
    // Keeps references to both, so it must not outlive the component or the map.
    Neighbourhood(Component& component, const NodeMap& nodes)
        : component(component), nodes(nodes) {}

    EngineObject* FindNamed(std::string_view path, TypeQuery query) const override {
        GameObject* from = &component.RawObject();
        if (path == ".") return PartOf(*from, query);
        if (path == "..") return from->RawParent() ? PartOf(*from->RawParent(), query) : nullptr;
        // Climbs from the component's object to the root and searches all that lies below each
        // step, so a target in the closest enclosing part wins over one further away.
        for (; from; from = from->RawParent()) {
            if (EngineObject* found = FindBelow(*from, path, query)) return found;
        }
        return nullptr;
    }

    // An object named like the field comes first, then another component on the same object. An
    // optional field takes such a component just when it is named like the type, ignoring case: an
    // optional Image called "image" binds to it, one called "badge" stays empty.
    EngineObject* FindDefault(const Field& field, TypeQuery query) const override {
        GameObject& object = component.RawObject();
        if (EngineObject* named = FindBelow(object, field.name, query)) return named;
        const bool isNamedForType = EqualsIgnoreCase(field.name, ShortTypeName(*query.type));
        if (field.isOptional && !isNamedForType) return nullptr;
        for (Component* sibling : object.RawComponents()) {
            const bool isCandidate = sibling != &component && sibling != &object.RawTransform();
            if (isCandidate && query.cast(sibling)) return sibling;
        }
        return nullptr;
    }

private:
    static EngineObject* PartOf(const GameObject& object, TypeQuery query) {
        return object.FindFirst(query, Reach::AllChildren);
    }

    bool IsInFileBeingRead(const GameObject* object) const {
        const auto node = nodes.find(object);
        // Objects without a node count as local. The comparison needs the place of the attribute
        // or component at hand to be set by the caller.
        return node == nodes.end() || node->second->place.file == ReadingContent::Place().file;
    }

    EngineObject* FindBelow(GameObject& top, std::string_view path, TypeQuery query) const {
        const std::size_t slash = path.find('/');
        EngineObject* foreign = nullptr;
        std::vector<GameObject*> queue{&top};
        // Breadth first, starting with the top object itself, so the upper levels are tried before
        // the deeper ones. The loop counts by index because the insert may move the vector's
        // storage.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            GameObject* object = queue[i];
            queue.insert(queue.end(), object->RawChildren().begin(), object->RawChildren().end());
            if (object->Name() != path.substr(0, slash)) continue;
            // For "Row/Icon" the queue looks for objects named "Row", and each one is asked for
            // "Icon". If it has none, the search goes on to the next "Row".
            const GameObject* target =
                slash == path.npos ? object : object->Find(path.substr(slash + 1)).Get();
            EngineObject* found = target ? PartOf(*target, query) : nullptr;
            if (found && IsInFileBeingRead(object)) return found;
            // The first match from another file is kept as a fallback while the search goes on for
            // one written in this file.
            if (!foreign) foreign = found;
        }
        return foreign;
    }

    Component& component;
    const NodeMap& nodes;
};

template <class T>
T ValueAs(const Json& json) {
    T value{};
    ReadContent(json, value);
    return value;
}

void SetAnchor(Transform& transform, const std::string& name) {
    struct Preset {
        std::string_view name;
        Vec2 min, max;
    };
    // The y axis runs from 0 at the top to 1 at the bottom. Equal ends fix a point on that axis;
    // different ends stretch along it.
    static const Preset kPresets[] = {
        {"center", {.5f, .5f}, {.5f, .5f}}, {"top-left", {0, 0}, {0, 0}},
        {"top", {.5f, 0}, {.5f, 0}},        {"top-right", {1, 0}, {1, 0}},
        {"left", {0, .5f}, {0, .5f}},       {"right", {1, .5f}, {1, .5f}},
        {"bottom-left", {0, 1}, {0, 1}},    {"bottom", {.5f, 1}, {.5f, 1}},
        {"bottom-right", {1, 1}, {1, 1}},   {"fill", {0, 0}, {1, 1}},
        {"fill-x", {0, .5f}, {1, .5f}},     {"fill-y", {.5f, 0}, {.5f, 1}},
        {"fill-top", {0, 0}, {1, 0}},       {"fill-bottom", {0, 1}, {1, 1}},
        {"fill-left", {0, 0}, {0, 1}},      {"fill-right", {1, 0}, {1, 1}},
    };
    const auto* preset = std::ranges::find(kPresets, name, &Preset::name);
    if (preset == std::end(kPresets)) throw ValueError("there is no anchor \"" + name + "\"");
    transform.SetAnchors(preset->min, preset->max);
    // The pivot is the middle of the anchors: "fill-top" runs from (0, 0) to (1, 0), so the pivot
    // is (0.5, 0). Below, its width becomes 0 and its height is kept.
    transform.SetPivot((preset->min + preset->max) / 2.f);
    // What stretches takes its size from the parent, not from a template it was made of.
    Vec2 size = transform.SizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
        if (preset->min[axis] != preset->max[axis]) size[axis] = 0;
    }
    transform.SetSizeDelta(size);
}

/// The attributes that every object has beside its transform's fields. False for any other.
bool SetObjectAttribute(GameObject& object, const std::string& name, const Json& value) {
    Transform& transform = object.RawTransform();
    // Position and size are read first because x, y, width and height each set one axis and must
    // hand the other back unchanged.
    const Vec2 position = transform.Position();
    const Vec2 size = transform.SizeDelta();
    if (name == "active") {
        object.SetActive(ValueAs<bool>(value));
    } else if (name == "tag") {
        object.SetTag(ValueAs<std::string>(value));
    } else if (name == "anchor") {
        SetAnchor(transform, ValueAs<std::string>(value));
    } else if (name == "margin") {
        transform.SetMargin(ValueAs<Insets>(value));
    } else if (name == "x") {
        transform.SetPosition({ValueAs<float>(value), position.y});
    } else if (name == "y") {
        transform.SetPosition({position.x, ValueAs<float>(value)});
    } else if (name == "width") {
        transform.SetSizeDelta({ValueAs<float>(value), size.y});
    } else if (name == "height") {
        transform.SetSizeDelta({size.x, ValueAs<float>(value)});
    } else {
        return false;
    }
    return true;
}

/// Within one element the anchor comes first and the margin last, wherever they are written.
std::vector<const Attribute*> InOrderOfEffect(const std::vector<Attribute>& attributes) {
    std::vector<const Attribute*> ordered;
    for (const Attribute& attribute : attributes) ordered.push_back(&attribute);
    const auto rank = [](const Attribute* it) {
        // Gives -1 for the anchor, 1 for the margin and 0 for the rest. An anchor that stretches
        // sets the size on that axis to 0, so it would wipe out a width applied before it.
        return (it->name == "margin") - (it->name == "anchor");
    };
    // Neighbours with the same file and line form one group, and the sort stays inside it: "margin
    // x anchor" becomes "anchor x margin". Attributes of a later group still take effect after
    // those of an earlier one.
    for (auto first = ordered.begin(); first != ordered.end();) {
        const auto last = std::find_if(first, ordered.end(), [&](const Attribute* it) {
            return it->place.line != (*first)->place.line || it->place.file != (*first)->place.file;
        });
        std::ranges::stable_sort(first, last, {}, rank);
        first = last;
    }
    return ordered;
}

// Decides whether the type in front of an attribute's dot means this component: its own type name,
// or that of a registered base.
bool IsOfType(const Component& component, std::string_view name) {
    if (component.GetType().name == name) return true;
    const TypeInfo* base = TypeInfo::Find(name);
    return base && component.GetType().DerivesFrom(*base);
}

class Builder {
public:
    GameObject* Build(const TemplateNode& root, ContentReport* report) {
        GameObject* top = Create(root, nullptr);
        // Filling waits until all objects exist, so a reference can name one that is written
        // further down. The checks wait in turn until all are filled.
        for (GameObject* object : objects) Fill(*object);
        for (GameObject* object : objects) object->RawTransform().Invalidate();
        if (report) {
            for (GameObject* object : objects) Check(*object, *report);
        }
        return top;
    }

private:
    GameObject* Create(const TemplateNode& node, GameObject* parent) {
        GameObject* object = Lifecycle::CreateAsleep(node.name, parent);
        objects.push_back(object);
        nodes[object] = &node;
        for (const TemplateNode::Part& part : node.parts) {
            // Components are added in the order of the parts, behind the transform, so part i is
            // component i + 1. Fill depends on this.
            Lifecycle::AddAsleep(*object, static_cast<Component*>(part.type->create()));
        }
        for (const TemplateNode& child : node.children) Create(child, object);
        return object;
    }

    void Fill(GameObject& object) {
        const TemplateNode& node = *nodes[&object];
        std::vector<FieldList> fields;
        for (Component* component : object.RawComponents())
            fields.push_back(component->GetFields());
        for (const Attribute* attribute : InOrderOfEffect(node.attributes)) {
            const ReadingContent reading(attribute->place);
            try {
                // A failure is complained of and costs this attribute alone; the remaining ones
                // are still applied.
                Set(object, fields, *attribute);
            } catch (const ValueError& error) {
                ContentReport::Complain(ContentError(ValueError(attribute->name, error).what()));
            } catch (const ContentError& error) {
                ContentReport::Complain(error);
            }
        }
        // Binding follows the attributes, so that written values go before defaults. The place of
        // the part is set because the search prefers targets from the file that the component was
        // written in.
        for (std::size_t i = 0; i < node.parts.size(); ++i) {
            const ReadingContent reading(node.parts[i].place);
            Bind(*object.RawComponents()[i + 1], fields[i + 1]);
        }
    }

    /// A plain name goes to the first component that has such a field.
    void Set(GameObject& object, const std::vector<FieldList>& fields, const Attribute& attribute) {
        // These names go before the fields of components, so a component's own "width" can be
        // reached just with its type in front.
        if (SetObjectAttribute(object, attribute.name, attribute.value)) return;
        const std::size_t dot = attribute.name.find('.');
        // "Image.color" splits into "Image" and "color". Without a dot npos + 1 wraps to 0, so the
        // whole text is the name and the type stays empty.
        const std::string name = attribute.name.substr(dot + 1);
        const std::string type = dot == std::string::npos ? "" : attribute.name.substr(0, dot);
        const bool skipsTransform = name == "enabled";
        // The flag serves as the first index: "enabled" starts at 1, past the transform, and other
        // names start at 0.
        for (std::size_t i = skipsTransform; i < fields.size(); ++i) {
            Component& component = *object.RawComponents()[i];
            const Field* field = fields[i].Find(name);
            if (!field || (!type.empty() && !IsOfType(component, type))) continue;
            const Neighbourhood scope(component, nodes);
            // Noted before the read, so a value that cannot be read is reported once and Bind does
            // not report the field again.
            given.insert(field->address);
            return field->codec->read(field->address, attribute.value, {true, &scope});
        }
        throw ValueError("no component of \"" + object.Name() + "\" has this field");
    }

    void Bind(Component& component, const FieldList& fields) {
        const Neighbourhood scope(component, nodes);
        for (const Field& field : fields) {
            if (!field.codec->bind || given.contains(field.address)) continue;
            // A false result means that no target was found, which is a complaint unless the field
            // is optional.
            if (field.codec->bind(field, {true, &scope}) || field.isOptional) continue;
            ContentReport::Complain(
                ContentError(std::string(component.GetType().name) + "." + std::string(field.name) +
                             " is not bound: name its target so, set it, or list it as Optional"));
        }
    }

    void Check(GameObject& object, ContentReport& report) {
        const ReadingContent reading(nodes[&object]->place);
        for (Component* component : object.RawComponents()) {
            // Caught for each component, so one that throws does not keep the next from being
            // checked.
            try {
                component->Check(report);
            } catch (const std::exception& error) {
                report.Error(error.what());
            }
        }
    }

    std::vector<GameObject*> objects;
    NodeMap nodes;
    std::unordered_set<const void*> given;
};

}  // namespace

GameObject* BuildTemplate(const TemplateNode& root, ContentReport* report) {
    return Builder().Build(root, report);
}

void BindDefaults(Component& component) {
    // With an empty map every object counts as written in the file being read, so the first match
    // wins.
    const NodeMap none;
    const Neighbourhood scope(component, none);
    for (const Field& field : component.GetFields()) {
        // The result is dropped: a field that finds no target here causes no complaint.
        if (field.codec->bind) field.codec->bind(field, {true, &scope});
    }
}

}  // namespace corvane::engine
