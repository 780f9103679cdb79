/*
 * Copies one sprite into a new SVG document together with whatever it refers to. Compose starts
 * with the sprite itself; as Copy walks its elements, each href and url() goes through Borrow,
 * which finds the target with Resolve, queues it in `borrowed` and returns its new id. Compose
 * then copies the queue into the defs, where further references may lengthen it. Classes are
 * turned into attributes on the way, so no style sheet is needed in the result. The queue belongs
 * to one document, so each sprite needs a composer of its own.
 */
#include "SvgComposer.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace corvane::bake {

namespace {

bool Is(pugi::xml_node node, std::string_view tag) { return node.name() == tag; }
// The root element counts as a sprite as well; it is the one whose parent is the document itself.
bool IsSprite(pugi::xml_node node) { return Is(node, "symbol") || node.parent() == node.root(); }

void Set(pugi::xml_node node, const char* name, const std::string& value) {
    // Appending alone would leave two attributes of one name. Removing the old one first makes the
    // last call win, and the order of calls in this class relies on that.
    node.remove_attribute(name);
    node.append_attribute(name) = value.c_str();
}

std::string ReferenceOf(pugi::xml_node node) {
    return node.attribute(node.attribute("href") ? "href" : "xlink:href").value();
}

}  // namespace

std::array<float, 4> ViewBoxOf(const SvgFile& file, pugi::xml_node node) {
    const std::vector<float> box = file.Numbers(node, "viewBox");
    // The lower bound of 1 also keeps the divisions by width and height in FitSymbol and Describe
    // away from zero.
    if (box.size() != 4 || box[2] < 1 || box[3] < 1) {
        file.Fail(node, "a sprite needs viewBox=\"x y width height\"");
    }
    return {box[0], box[1], box[2], box[3]};
}

std::string SvgComposer::Compose(const SvgFile& file, pugi::xml_node sprite) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("svg");
    // Later attributes replace earlier ones: the palette's root gives defaults, the file's root
    // overrides them, and the fixed ones below win over both. When the sprite is the root itself,
    // Copy puts its attributes on the group instead.
    if (palette) CopyAttributes({palette, palette->Root()}, root);
    if (sprite != file.Root()) CopyAttributes({&file, file.Root()}, root);
    Set(root, "xmlns", "http://www.w3.org/2000/svg");
    Set(root, "viewBox", fmt::format("{}", fmt::join(ViewBoxOf(file, sprite), " ")));
    Set(root, "preserveAspectRatio", "none");

    pugi::xml_node definitions = root.append_child("defs");
    Copy({&file, sprite}, root);
    // The size is read anew on each turn because Copy may add to the queue. If the sprite uses a
    // leaf and the leaf is filled with a gradient, the leaf becomes r0 and its copying queues the
    // gradient as r1. The loop ends because Borrow queues an element only once, even when
    // references form a circle.
    for (size_t i = 0; i < borrowed.size(); ++i) {
        Copy(borrowed[i], definitions);
        Set(definitions.last_child(), "id", fmt::format("r{}", i));
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(out).str();
}

// Symbols become groups: `use` then draws them in their own coordinates, and does not clip them.
void SvgComposer::Copy(Element source, pugi::xml_node parent) {
    pugi::xml_node copy = parent.append_child(IsSprite(source.node) ? "g" : source.node.name());
    CopyAttributes(source, copy);
    // This comes after CopyAttributes, since it reads the position, size and transform from the
    // copy, where classes have been applied.
    if (Is(source.node, "use") && source.node.attribute("width")) FitSymbol(source, copy);
    for (pugi::xml_node child : source.node.children()) {
        // Text and other nodes that are not elements hold no references, so they are copied as
        // they are. Elements need the recursion to have their attributes rewritten.
        if (child.type() != pugi::node_element) {
            copy.append_copy(child);
        } else if (!Is(child, "defs") && !Is(child, "style") && !Is(child, "symbol")) {
            // Definitions, styles and nested symbols are left out here: what is used of them
            // arrives through Borrow or ApplyClasses, and a symbol turned into a group would be
            // drawn on the spot.
            Copy({source.file, child}, copy);
        }
    }
}

void SvgComposer::CopyAttributes(Element source, pugi::xml_node copy) {
    ApplyClasses(source, copy);
    for (pugi::xml_attribute attribute : source.node.attributes()) {
        const std::string_view name = attribute.name();
        const bool isFrame = name == "viewBox" || name == "width" || name == "height";
        // Old ids would mean nothing once references point to r0, r1 and so on. The frame of a
        // sprite is dropped because its copy is a group, which has no view box.
        if (name == "id" || name == "class" || name.starts_with("data-") ||
            name.starts_with("xmlns") || (isFrame && IsSprite(source.node))) {
            continue;
        }
        if (name.ends_with("href")) {
            Set(copy, "href", Borrow(source, attribute.value()));
        } else {
            Set(copy, attribute.name(), BorrowUrls(source, attribute.value()));
        }
    }
}

// Classes are written out as attributes, so that an element's own attributes win over them.
void SvgComposer::ApplyClasses(Element source, pugi::xml_node copy) {
    std::istringstream names(source.node.attribute("class").value());
    for (std::string name; names >> name;) {
        SvgFile::Declarations declarations = source.file->Class(name);
        Element owner = source;
        if (declarations.empty() && palette) {
            declarations = palette->Class(name);
            // The palette becomes the owner, so that a url(#...) in its rule is looked up in the
            // palette and not in the file that uses the class.
            owner = {palette, palette->Root()};
        }
        if (declarations.empty()) source.file->Fail(source.node, "unknown class '" + name + "'");
        for (const auto& [key, value] : declarations) {
            Set(copy, key.c_str(), BorrowUrls(owner, value));
        }
    }
}

// A `use` with a width fits the symbol's view box into that box, as SVG has it.
void SvgComposer::FitSymbol(Element use, pugi::xml_node copy) {
    const Element symbol = Resolve(use, ReferenceOf(use.node));
    if (!IsSprite(symbol.node) || !symbol.node.attribute("viewBox")) return;
    const auto [left, top, boxWidth, boxHeight] = ViewBoxOf(*symbol.file, symbol.node);
    const float width = copy.attribute("width").as_float();
    // A missing height follows from the symbol's proportions. With x 10, y 10, width 40 and a view
    // box of 0 0 20 10, the height is 20 and the scale 2; the transform moves to the centre (30,
    // 20), scales, and moves back by (10, 5), so the symbol's corner lands on (10, 10).
    const float height = copy.attribute("height").as_float(width * boxHeight / boxWidth);
    const float scale = std::min(width / boxWidth, height / boxHeight);
    Set(copy, "transform",
        fmt::format("{} translate({} {}) scale({}) translate({} {})",
                    copy.attribute("transform").value(), copy.attribute("x").as_float() + width / 2,
                    copy.attribute("y").as_float() + height / 2, scale, -left - boxWidth / 2,
                    -top - boxHeight / 2));
    // The transform now holds the position, and `use` would add x and y a second time.
    for (const char* name : {"x", "y", "width", "height"}) copy.remove_attribute(name);
}

SvgComposer::Element SvgComposer::Resolve(Element from, const std::string& reference) const {
    const size_t hash = reference.find('#');
    // Without a '#', the id stays empty and the reference means the root of the named file.
    const std::string id = hash == std::string::npos ? "" : reference.substr(hash + 1);
    std::string fileName = reference.substr(0, hash);
    if (fileName.ends_with(".svg")) fileName.resize(fileName.size() - 4);

    if (fileName.empty()) {
        const pugi::xml_node own = from.file->Find(id);
        const pugi::xml_node shared = palette ? palette->Find(id) : pugi::xml_node();
        // A sprite called "leaf" must not hide the gradient of that name from a fill.
        const bool wantsPaint = reference != ReferenceOf(from.node);
        if (own && !(shared && wantsPaint && Is(own, "symbol"))) return {from.file, own};
        if (shared) return {palette, shared};
        from.file->Fail(from.node, "nothing has the id '" + id + "'");
    }
    std::vector<Element> matches;
    for (const SvgFile& file : files) {
        const pugi::xml_node node = id.empty() ? file.Root() : file.Find(id);
        // The slashes make only whole names match: "treats/burger" finds
        // "startup/art/treats/burger", but "burger" does not find "cheeseburger".
        if (!node || !("/" + file.name).ends_with("/" + fileName)) continue;
        // A file in the same folder wins at once, even if others of that name exist elsewhere.
        if (file.path.parent_path() == from.file->path.parent_path()) return {&file, node};
        matches.push_back({&file, node});
    }
    if (matches.size() == 1) return matches.front();
    from.file->Fail(from.node,
                    fmt::format("'{}' names {}", reference,
                                matches.empty() ? "no drawing" : "several drawings: add folders"));
}

std::string SvgComposer::Borrow(Element from, const std::string& reference) {
    const Element element = Resolve(from, reference);
    // The place in the queue is the number in the id, so an element borrowed twice gets the same
    // id both times.
    const size_t index =
        std::ranges::find(borrowed, element.node, &Element::node) - borrowed.begin();
    if (index == borrowed.size()) borrowed.push_back(element);
    return fmt::format("#r{}", index);
}

std::string SvgComposer::BorrowUrls(Element from, std::string value) {
    for (size_t at = 0; (at = value.find("url(", at)) != std::string::npos;) {
        at += 4;
        const size_t length = value.find(')', at) - at;
        // Only the text between the brackets changes, as from "url(#sky)" to "url(#r0)"; the
        // search goes on from there, so a value may hold several.
        value.replace(at, length, Borrow(from, value.substr(at, length)));
    }
    return value;
}

}  // namespace corvane::bake
