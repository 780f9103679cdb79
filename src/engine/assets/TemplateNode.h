#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentIndex.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/support/Json.h"

namespace corvane::engine {

/// One object of a template, with nested templates, parameters and slots already worked out.
struct TemplateNode {
    struct Part {
        const TypeInfo* type;
        ContentPlace place;
    };
    struct Attribute {
        std::string name;  ///< "field" or "Type.field"
        Json value;
        ContentPlace place;
    };

    std::string name;
    ContentPlace place;  ///< of the outermost element that made or named it
    std::vector<Part> parts;
    std::vector<Attribute> attributes;  ///< a later one overrides an earlier one
    std::vector<TemplateNode> children;
};

/// These throw `ContentError` for a file that cannot be read or is not XML.
TemplateNode ExpandTemplateFile(const std::string& file);
TemplateNode ExpandTemplateText(std::string_view xml);

/// False for a template that only makes sense inside another: it has a parameter without a
/// default, or says `partial="true"`.
bool StandsAlone(const std::string& file);

}  // namespace corvane::engine
