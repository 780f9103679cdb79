/*
 * Parses an art file and answers questions about it by id, class and attribute. The constructor
 * does all the reading: it loads the text, then Index walks the whole tree once, recording ids and
 * passing styles to ReadStyle. After that the lookups only read. The source text is kept because
 * LineAt counts its line breaks to give errors a line.
 */
#include "SvgFile.h"

#include <algorithm>
#include <sstream>

namespace corvane::bake {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string WithoutComments(std::string css) {
    for (size_t start; (start = css.find("/*")) != std::string::npos;) {
        const size_t end = css.find("*/", start);
        // A comment that is not closed takes the rest of the text with it.
        css.erase(start, end == std::string::npos ? end : end + 2 - start);
    }
    return css;
}

}  // namespace

SvgFile::SvgFile(Path filePath, std::string fileName)
    : path(std::move(filePath)), name(std::move(fileName)), text(ReadBytes(path)) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    // Index and Fail may be used from here on, as path and text are set before the body runs.
    if (!result) throw ContentError(path, LineAt(result.offset), result.description());
    Index(Root());
}

pugi::xml_node SvgFile::Find(const std::string& id) const {
    const auto found = elements.find(id);
    return found == elements.end() ? pugi::xml_node() : found->second;
}

SvgFile::Declarations SvgFile::Class(const std::string& className) const {
    if (const auto rule = classes.find(className); rule != classes.end()) return rule->second;
    // An unknown id gives a null node, whose name is empty, so the result is empty too.
    // ApplyClasses takes that as a sign to try the palette.
    const std::string_view tag = Find(className).name();
    if (tag.ends_with("Gradient") || tag == "pattern") return {{"fill", "url(#" + className + ")"}};
    return {};
}

void SvgFile::Fail(pugi::xml_node node, const std::string& reason) const {
    throw ContentError(path, LineOf(node), reason);
}

std::vector<float> SvgFile::Numbers(pugi::xml_node node, const char* attribute) const {
    std::string value = node.attribute(attribute).value();
    std::ranges::replace(value, ',', ' ');
    std::istringstream in(value);
    std::vector<float> numbers;
    for (float number; in >> number;) numbers.push_back(number);
    // Reading stops at the first thing that is not a number. "0,0,24,24" reaches the end, while
    // "10px" stops at the "p" and fails.
    if (!in.eof()) Fail(node, std::string(attribute) + " must be plain numbers");
    return numbers;
}

int SvgFile::LineAt(ptrdiff_t offset) const {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

void SvgFile::Index(pugi::xml_node node) {
    if (node.name() == std::string_view("style")) ReadStyle(node);
    if (const std::string id = node.attribute("id").value(); !id.empty()) {
        if (!elements.emplace(id, node).second) Fail(node, "the id '" + id + "' is used twice");
    }
    for (pugi::xml_node child : node.children()) Index(child);
}

void SvgFile::ReadStyle(pugi::xml_node style) {
    std::istringstream css(WithoutComments(style.text().get()));
    // Both parts must be read for a turn to run, so blank text after the last rule ends the loop.
    for (std::string selector, body;
         std::getline(css, selector, '{') && std::getline(css, body, '}');) {
        selector = Trimmed(selector);
        if (!selector.starts_with('.') || selector.find_first_of(" ,.>:", 1) != std::string::npos) {
            Fail(style, "'" + selector + "': a style rule must name a single class");
        }
        std::istringstream rule(body);
        for (std::string key, value;
             std::getline(rule, key, ':') && std::getline(rule, value, ';');) {
            // ".dark { fill: #222; stroke: none }" gives dark the pairs fill, #222 and stroke,
            // none; the last semicolon may be missing. Rules for the same class add up in order,
            // so the later value wins when they are applied.
            classes[selector.substr(1)].emplace_back(Trimmed(key), Trimmed(value));
        }
    }
}

}  // namespace corvane::bake
