#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

#include "../Bake.h"

namespace corvane::bake {

/// A parsed art file, with its elements by id and its style classes.
class SvgFile {
public:
    using Declarations = std::vector<std::pair<std::string, std::string>>;

    SvgFile(Path path, std::string name);

    const Path path;
    const std::string name;  ///< Below the content folder, without ".svg".

    pugi::xml_node Root() const { return document.document_element(); }
    pugi::xml_node Find(const std::string& id) const;
    /// What a class sets: a rule of a `<style>`, or the fill when it names a gradient or pattern.
    Declarations Class(const std::string& className) const;

    int LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }
    [[noreturn]] void Fail(pugi::xml_node node, const std::string& reason) const;
    /// The numbers of an attribute; none when it is absent.
    std::vector<float> Numbers(pugi::xml_node node, const char* attribute) const;

private:
    int LineAt(ptrdiff_t offset) const;
    void Index(pugi::xml_node node);
    void ReadStyle(pugi::xml_node style);

    std::string text;
    pugi::xml_document document;
    std::map<std::string, pugi::xml_node> elements;
    std::map<std::string, Declarations> classes;
};

}  // namespace corvane::bake
