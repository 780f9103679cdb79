/*
 * Expands template XML into a tree of `TemplateNode`s. A reader opens a `Document`, `UseOf`
 * gathers its parameters into a `Use`, and `Expand` walks the elements, recursing through
 * `AddChild` and entering other files through `ExpandInstance`. A `Use` points back to its caller,
 * so that content handed to a template is worked out with the parameters of whoever wrote it.
 * Those pointers and the XML nodes are good only while the callers are on the stack and their
 * documents stay open. Faults in content go to `ContentReport::Complain`, or are thrown where
 * expansion cannot go on.
 */
#include "engine/assets/TemplateNode.h"

#include <algorithm>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "engine/assets/ContentReport.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

// Compared with `Use::depth`, which is 0 for the outermost file: 40 further levels may nest inside
// it, and the 41st throws.
constexpr int kDeepestNesting = 40;

// A parsed text and the positions of its line ends. XML nodes are mere handles into `xml`, so none
// may be used once its document is gone.
struct Document {
    std::string file;
    std::vector<std::size_t> lineEnds;
    pugi::xml_document xml;

    Document(std::string path, std::string_view text) : file(std::move(path)) {
        // The line ends are collected before the parse, because a syntax error already needs
        // `PlaceAt` to name its line.
        for (auto at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) {
            lineEnds.push_back(at);
        }
        const auto result = xml.load_buffer(text.data(), text.size());
        if (!result) throw ContentError(PlaceAt(result.offset), result.description());
    }

    ContentPlace PlaceAt(std::ptrdiff_t offset) const {
        const auto line = std::ranges::lower_bound(lineEnds, static_cast<std::size_t>(offset));
        return {file, static_cast<int>(line - lineEnds.begin()) + 1};
    }
    pugi::xml_node Root() const { return xml.document_element(); }
};

/// The files read while templates expand. Each takes many times its text in memory, and reading
/// one again costs little: a template, once built, is kept as a prototype.
struct OpenDocuments {
    std::map<std::string, std::unique_ptr<Document>> byFile;
    int readers = 0;
};

OpenDocuments& TheDocuments() {
    static auto& documents = *new OpenDocuments;
    return documents;
}

/// Keeps the files read open until the outermost reader is done.
class Reading {
public:
    Reading() { ++TheDocuments().readers; }
    // A copy would lower the count without having raised it, and so close the documents under a
    // reader that still uses them.
    Reading(const Reading&) = delete;
    ~Reading() {
        if (--TheDocuments().readers == 0) TheDocuments().byFile.clear();
    }
};

// The reference holds until the last `Reading` ends, so the caller must be inside one. If reading
// or parsing throws, the entry stays null and the next call tries again.
const Document& DocumentOf(const std::string& file) {
    auto& document = TheDocuments().byFile[file];
    if (!document) document = std::make_unique<Document>(file, ContentIndex::Read(file));
    return *document;
}

/// A parameter's text, and where it was written: names in it are looked up from there.
struct Value {
    std::string text;
    ContentPlace place;
};

/// One use of a template file.
struct Use {
    const Document* document;
    std::map<std::string, Value, std::less<>> parameters;
    // Null for the outermost file, where `callerElement` is a null node too. `FillSlot` and
    // `UseOf` rely on that pairing: a null node has no children or attributes, so they never reach
    // the lines that dereference `caller`.
    const Use* caller = nullptr;
    pugi::xml_node callerElement;
    int depth = 0;

    ContentPlace PlaceOf(pugi::xml_node element) const {
        return document->PlaceAt(element.offset_debug());
    }
};

std::string Stem(const std::string& file) {
    const std::string name = file.substr(file.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

/// Replaces `$name` and `${name}`. A dollar sign before anything else stands for itself.
Value Substitute(std::string_view text, const Use& use, const ContentPlace& place) {
    Value result{"", place};
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '$') {
            const bool isBraced = at + 1 < text.size() && text[at + 1] == '{';
            const std::size_t start = at + 1 + isBraced;
            std::size_t end = start;
            while (end < text.size() && (std::isalnum(text[end]) || text[end] == '_')) ++end;
            // The longest run of name characters is looked up: with a parameter `i`, "$iron" asks
            // for `iron`, and only "${i}ron" uses `i`.
            const auto found = use.parameters.find(text.substr(start, end - start));
            if (found != use.parameters.end()) {
                // Text that is nothing but one parameter keeps the place where its value was
                // written, so that names in it are looked up from there. Mixed text gets the place
                // of the element instead.
                if (at == 0 && end + isBraced == text.size()) return found->second;
                // Inserted text is not scanned again, so a dollar sign inside a value stays as it
                // is.
                result.text += found->second.text;
                at = end + isBraced;
                continue;
            }
        }
        result.text += text[at++];
    }
    return result;
}

// A missing attribute gives empty text, just as an empty one does; callers that must tell them
// apart test the attribute itself.
Value ValueOf(pugi::xml_node element, const char* attribute, const Use& use) {
    return Substitute(element.attribute(attribute).value(), use, use.PlaceOf(element));
}

/// A condition holds unless it is empty or "false"; "a=b" compares.
bool Holds(const std::string& condition) {
    const std::size_t equals = condition.find('=');
    // Text with a "<" is taken as markup rather than a comparison: "<color=red>" holds because it
    // is not empty. Otherwise only the first "=" splits, and spaces count, so "a = b" compares "a
    // " with " b". "$kind=" holds when `kind` is empty.
    if (equals != std::string::npos && condition.find('<') == std::string::npos) {
        return condition.substr(0, equals) == condition.substr(equals + 1);
    }
    return !condition.empty() && condition != "false";
}

bool IsWanted(pugi::xml_node element, const Use& use) {
    if (element.type() != pugi::node_element) return false;
    // `if` is tested for presence because a missing one would read as empty and drop the element.
    // `unless` needs no such test, as empty text does not hold. Text and comments between elements
    // are never wanted.
    if (element.attribute("if") && !Holds(ValueOf(element, "if", use).text)) return false;
    return !Holds(ValueOf(element, "unless", use).text);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool IsSetting(pugi::xml_node element) { return IsOneOf(element.name(), {"With", "Field", "Set"}); }

/// A `Field` or `Item`: JSON as its text, a list of `Item`s, or an object of its attributes.
Json StructuredValue(pugi::xml_node element, const Use& use) {
    const ContentPlace place = use.PlaceOf(element);
    if (element.attribute("value")) {
        // A `value` is the whole value only when it stands alone, or beside the `name` of a
        // `Field`. `<Item value="3"/>` gives the text "3", but `<Item value="3" weight="2"/>`
        // gives an object with both members.
        const bool isAlone = std::distance(element.attributes_begin(), element.attributes_end()) ==
                             (element.name() == std::string_view("Field") ? 2 : 1);
        if (isAlone) return ValueOf(element, "value", use).text;
    }
    if (const std::string text(Trim(Substitute(element.text().get(), use, place).text));
        !text.empty()) {
        // Parameters are already replaced here, so they may supply parts of the JSON. Any other
        // text stays a string, even if it looks like a number.
        if (!text.starts_with('{') && !text.starts_with('[')) return text;
        if (const auto json = Json::TryParse(text)) return *json;
        throw ContentError(place, "The text of this element is not valid JSON");
    }
    // The test comes before the conditions of the items, so a list whose items are all unwanted is
    // an empty list and not an object.
    if (element.child("Item")) {
        Json items = Json::Array();
        for (const pugi::xml_node item : element.children("Item")) {
            if (IsWanted(item, use)) items.Push(StructuredValue(item, use));
        }
        return items;
    }
    Json members = Json::Object();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (IsOneOf(name, {"if", "unless"})) continue;
        if (name == "name" && element.name() == std::string_view("Field")) continue;
        members[name == "asset" ? "$type" : name] = Substitute(attribute.value(), use, place).text;
    }
    // Written after the attributes, so a nested `Field` replaces an attribute of the same name.
    for (const pugi::xml_node field : element.children("Field")) {
        members[field.attribute("name").value()] = StructuredValue(field, use);
    }
    return members;
}

// Keeps `parts` free of a type next to its own base. Adding a type that is present, or a base of
// one that is, changes nothing; a derived type takes over the slot of its base, so the order of
// the parts stays.
void AddPart(TemplateNode& node, const std::string& typeName, const ContentPlace& place) {
    const ReadingContent reading(place);
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || !type->isComponent || !type->create) {
        return ContentReport::Complain(
            ContentError("\"" + typeName + "\" is neither a template nor a registered component"));
    }
    for (TemplateNode::Part& part : node.parts) {
        if (part.type == type || part.type->DerivesFrom(*type)) return;
        // A more special kind of a component that is there already takes its place.
        if (type->DerivesFrom(*part.type)) return void(part = {type, place});
    }
    node.parts.push_back({type, place});
}

/// Applies an element's attributes, but for those that `isTaken` says have another meaning.
template <class IsTaken>
void ApplyAttributes(TemplateNode& node, pugi::xml_node element, const Use& use,
                     const std::string& prefix, IsTaken isTaken) {
    const ContentPlace place = use.PlaceOf(element);
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (IsOneOf(name, {"if", "unless", "slot", "partial"}) || isTaken(name)) continue;
        // `tint="$color"` with an empty `color` is skipped by the test below, while a literal
        // `tint=""` gets through and sets the field to empty text.
        Value value = Substitute(attribute.value(), use, place);
        // A parameter that was left empty leaves the field as it is.
        if (value.text.empty() && *attribute.value() != '\0') continue;
        if (name == "with") {
            for (const auto& type : Split(value.text, ' ')) {
                if (!type.empty()) AddPart(node, std::string(type), value.place);
            }
        } else if (name == "name" && prefix.empty()) {
            node.name = value.text;
            node.place = value.place;
        } else {
            node.attributes.push_back({prefix + std::string(name), value.text, value.place});
        }
    }
}

// Searches breadth first, so the shallowest match wins. Each step of a path may lie at any depth
// below the one before: "Row/Label" takes the first `Row` that has a `Label` somewhere beneath it
// and passes over a `Row` without one. The result points into a `children` vector and is lost when
// that vector grows.
TemplateNode* FindNode(TemplateNode& root, std::string_view path) {
    if (path == ".") return &root;
    const std::size_t slash = path.find('/');
    std::vector<TemplateNode*> queue{&root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (TemplateNode& child : queue[i]->children) {
            queue.push_back(&child);
            if (child.name != path.substr(0, slash)) continue;
            if (slash == path.npos) return &child;
            if (TemplateNode* inner = FindNode(child, path.substr(slash + 1))) return inner;
        }
    }
    return nullptr;
}

TemplateNode Expand(pugi::xml_node element, const Use& use);
void AddChild(TemplateNode& node, pugi::xml_node element, const Use& use);

void ApplySetting(TemplateNode& node, pugi::xml_node element, const Use& use,
                  const std::string& prefix) {
    const std::string_view tag = element.name();
    const ContentPlace place = use.PlaceOf(element);
    if (tag == "Field") {
        const std::string name = prefix + element.attribute("name").value();
        node.attributes.push_back({name, StructuredValue(element, use), place});
    } else if (tag == "With") {
        const std::string type = ValueOf(element, "type", use).text;
        // Drops any namespace: "ui::Button" gives "Button.". Without a colon, `rfind` returns
        // `npos`, and adding 1 wraps it to 0, which keeps the whole name.
        const std::string typePrefix = type.substr(type.rfind(':') + 1) + ".";
        AddPart(node, type, place);
        ApplyAttributes(node, element, use, typePrefix, [](auto name) { return name == "type"; });
        for (const pugi::xml_node field : element.children("Field")) {
            if (IsWanted(field, use)) ApplySetting(node, field, use, typePrefix);
        }
    } else {
        const std::string path = ValueOf(element, "target", use).text;
        // The search starts at the node being set, so a `Set` within a `Set` looks below the outer
        // target.
        TemplateNode* target = FindNode(node, path);
        if (!target) {
            return ContentReport::Complain(
                ContentError(place, "There is no \"" + path + "\" to set"));
        }
        ApplyAttributes(*target, element, use, "", [](auto name) { return name == "target"; });
        for (const pugi::xml_node child : element.children()) {
            if (!IsWanted(child, use)) continue;
            // Besides settings, a `Set` can hold ordinary elements, which become further children
            // of the target.
            IsSetting(child) ? ApplySetting(*target, child, use, "")
                             : AddChild(*target, child, use);
        }
    }
}

// A child without a `slot` attribute compares as "" and so belongs to the `Slot` that has no name.
bool IsContentFor(pugi::xml_node child, std::string_view slot) {
    return child.type() == pugi::node_element && !IsSetting(child) &&
           child.name() != std::string_view("Param") && child.attribute("slot").value() == slot;
}

void FillSlot(TemplateNode& node, pugi::xml_node slot, const Use& use) {
    bool isFilled = false;
    for (const pugi::xml_node child : use.callerElement.children()) {
        if (!IsContentFor(child, slot.attribute("name").value())) continue;
        // Marked before the condition is tested: content that the caller wrote but switched off
        // leaves the slot empty and does not bring back the fallback.
        isFilled = true;
        // Expanded with the caller's `Use`, so `$x` means the caller's `x`. A `Slot` handed over
        // as content is in turn filled by the caller's own caller.
        if (IsWanted(child, *use.caller)) AddChild(node, child, *use.caller);
    }
    if (isFilled) return;
    for (const pugi::xml_node fallback : slot.children()) {
        if (IsWanted(fallback, use)) AddChild(node, fallback, use);
    }
}

/// Repeats its children `count` times, or once for each word of `each`, as `$i` or the name `as`.
void Repeat(TemplateNode& node, pugi::xml_node element, const Use& use) {
    std::vector<std::string> values;
    const std::string words = ValueOf(element, "each", use).text;
    for (const auto& word : Split(words, ' ')) {
        if (!word.empty()) values.emplace_back(word);
    }
    // `atoi` gives 0 for missing or unreadable text, so without `count` only the words of `each`
    // take turns. `count="3" from="1"` adds 1, 2 and 3 after them.
    const int count = std::atoi(ValueOf(element, "count", use).text.c_str());
    const int first = std::atoi(ValueOf(element, "from", use).text.c_str());
    for (int i = 0; i < count; ++i) values.push_back(std::to_string(first + i));
    for (const std::string& value : values) {
        // Each turn has its own copy, so the loop variable can hide a parameter of the same name
        // without changing it for the elements that follow.
        Use turn = use;
        turn.parameters[element.attribute("as").as_string("i")] = {value, use.PlaceOf(element)};
        for (const pugi::xml_node child : element.children()) {
            if (IsWanted(child, turn)) AddChild(node, child, turn);
        }
    }
}

void AddChild(TemplateNode& node, pugi::xml_node element, const Use& use) {
    const std::string_view tag = element.name();
    if (tag == "Slot") return FillSlot(node, element, use);
    if (tag == "Repeat") return Repeat(node, element, use);
    // Settings are passed over here because `Expand` applies them once all children exist.
    if (tag != "Param" && !IsSetting(element)) node.children.push_back(Expand(element, use));
}

/// Works out the parameters of a file from what `caller` wrote, if there is one.
Use UseOf(const Document& document, const Use* caller, pugi::xml_node element) {
    Use use{&document, {}, caller, element, caller ? caller->depth + 1 : 0};
    if (use.depth > kDeepestNesting)
        throw ContentError({document.file}, "The template contains itself");
    for (const pugi::xml_node parameter : document.Root().children("Param")) {
        const char* name = parameter.attribute("name").value();
        // An attribute on the using element wins even if it is empty, and is worked out with the
        // caller's parameters.
        if (element.attribute(name)) {
            use.parameters[name] = ValueOf(element, name, *caller);
            continue;
        }
        // Worked out with the `Use` under construction, so a default may refer to parameters
        // declared above it, but not below. One that has no default still gets an empty entry, so
        // `$name` becomes nothing instead of staying in the text.
        use.parameters[name] = ValueOf(parameter, "default", use);
        if (parameter.attribute("default")) continue;
        const ContentPlace place = caller ? caller->PlaceOf(element) : use.PlaceOf(parameter);
        ContentReport::Complain(
            ContentError(place, Stem(document.file) + " needs \"" + name + "\""));
    }
    return use;
}

// Looks at the whole file without regard to conditions, so content for a `Slot` that is switched
// off is dropped silently, not reported or added elsewhere.
bool HasSlot(const Document& document, std::string_view name) {
    return document.Root().find_node([&](pugi::xml_node node) {
        return node.name() == std::string_view("Slot") && node.attribute("name").value() == name;
    });
}

TemplateNode ExpandUse(const Use& use) {
    TemplateNode node = Expand(use.document->Root(), use);
    const bool isNamed = !ValueOf(use.document->Root(), "name", use).text.empty();
    // "ui/Button.xml" names its object "Button". Text that came from no file keeps the name that
    // `Expand` gave it.
    if (!isNamed && !use.document->file.empty()) node.name = Stem(use.document->file);
    return node;
}

// Expands the template first, which fills its slots, and then adds what the using element says, so
// that its attributes come later in the list and override the template's.
TemplateNode ExpandInstance(const Document& document, pugi::xml_node element, const Use& use) {
    const Use inner = UseOf(document, &use, element);
    TemplateNode node = ExpandUse(inner);
    node.place = use.PlaceOf(element);
    ApplyAttributes(node, element, use, "",
                    [&](auto name) { return name != "name" && inner.parameters.contains(name); });
    for (const pugi::xml_node child : element.children()) {
        const std::string slot = child.attribute("slot").value();
        // What a slot could take was handled by `FillSlot`. Content without a slot name goes below
        // the root if the file has no unnamed slot.
        if (!IsWanted(child, use) || HasSlot(document, slot)) continue;
        if (slot.empty()) {
            AddChild(node, child, use);
        } else {
            ContentReport::Complain(
                ContentError(use.PlaceOf(child), "There is no slot \"" + slot + "\""));
        }
    }
    return node;
}

/// A template wins over a component of its name, except inside that template itself.
const Document* TemplateFor(const std::string& tag, const Use& use, const ContentPlace& place) {
    const ReadingContent reading(place);
    std::string path = tag;
    // A tag can name a folder: "ui.Button" is looked up as "ui/Button".
    std::ranges::replace(path, '.', '/');
    const auto file = ContentIndex::Find(path, ".xml");
    // This exception lets a "Button.xml" use `<Button>` for the component. Only the file itself is
    // compared; longer circles, such as A using B using A, end at the depth limit in `UseOf`.
    return file && *file != use.document->file ? &DocumentOf(*file) : nullptr;
}

TemplateNode Expand(pugi::xml_node element, const Use& use) {
    const std::string tag = element.name();
    const ContentPlace place = use.PlaceOf(element);
    TemplateNode node{tag, place};
    if (const Document* document = TemplateFor(tag, use, place)) {
        node = ExpandInstance(*document, element, use);
    } else {
        if (tag != "Object" && tag != "Scene") AddPart(node, tag, place);
        ApplyAttributes(node, element, use, "", [](auto) { return false; });
        for (const pugi::xml_node child : element.children()) {
            if (IsWanted(child, use)) AddChild(node, child, use);
        }
    }
    // Settings come last, for nested templates too: `Set` can then find children made by slots and
    // repeats, and a `Field` overrides an attribute of the same name.
    for (const pugi::xml_node child : element.children()) {
        if (IsSetting(child) && IsWanted(child, use)) ApplySetting(node, child, use, "");
    }
    return node;
}

}  // namespace

TemplateNode ExpandTemplateFile(const std::string& file) {
    const Reading reading;
    // With no caller, each parameter takes its default, and one without a default is reported.
    return ExpandUse(UseOf(DocumentOf(file), nullptr, {}));
}

TemplateNode ExpandTemplateText(std::string_view xml) {
    const Reading reading;
    // Kept out of the shared documents, as it has no file name to be found by. It must live until
    // the expansion returns.
    const Document document("", xml);
    return ExpandUse(UseOf(document, nullptr, {}));
}

bool StandsAlone(const std::string& file) {
    const Reading reading;
    const pugi::xml_node root = DocumentOf(file).Root();
    for (const pugi::xml_node parameter : root.children("Param")) {
        // An empty default still counts as one.
        if (!parameter.attribute("default")) return false;
    }
    return !root.attribute("partial").as_bool();
}

}  // namespace corvane::engine
