/*
 * Builds a template's sleeping original on first use and keeps it by file, so that different short
 * names for one file share it. ResolveTemplate does not build; it notes the type that a field
 * expects in the template, and CheckNamedTemplates builds and compares later.
 */
#include "engine/assets/Template.h"

#include <map>
#include <typeindex>

#include "engine/assets/ContentReport.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine {

namespace {

constexpr std::string_view kExtension = ".xml";

struct Expectation {
    TypeQuery query;
    ContentPlace place;
};

std::map<std::string, Ref<GameObject>> prototypes;
std::map<std::pair<std::string, std::type_index>, Expectation> expectations;

std::string Lacks(const std::string& path, TypeQuery query) {
    return "The template \"" + path + "\" has no " + ShortTypeName(*query.type);
}

}  // namespace

bool AnyTemplate::Exists() const { return ContentIndex::Find(path, kExtension).has_value(); }

Ref<GameObject> AnyTemplate::Root() const {
    const auto file = ContentIndex::Find(path, kExtension);
    if (!file) throw ContentError("There is no template \"" + path + "\"");
    // References into a std::map stay valid when entries are added, so building this template may
    // lead to others being built.
    Ref<GameObject>& prototype = prototypes[*file];
    if (!prototype) {
        const CostScope cost([&] { return "build " + path; });
        prototype = BuildTemplate(ExpandTemplateFile(*file));
    }
    return prototype;
}

Ref<GameObject> AnyTemplate::Parse(std::string_view xml) {
    return BuildTemplate(ExpandTemplateText(xml));
}

EngineObject* AnyTemplate::Part(TypeQuery query) const {
    if (EngineObject* part = Root()->FindFirst(query, Reach::AllChildren)) return part;
    throw ContentError(Lacks(path, query));
}

std::optional<std::string> ResolveTemplate(std::string_view name, TypeQuery query) {
    auto path = ContentIndex::Find(name, kExtension);
    if (!path) return path;
    path->resize(path->size() - kExtension.size());
    // The first place that names this template with this type is kept for the message; later ones
    // change nothing.
    expectations.try_emplace({*path, *query.type}, Expectation{query, ReadingContent::Place()});
    return path;
}

void CheckNamedTemplates(ContentReport& report) {
    // Walks a copy, because building a template can note further expectations in the map.
    for (const auto& [key, expected] : std::map(expectations)) {
        if (AnyTemplate(key.first).Root()->FindFirst(expected.query, Reach::AllChildren)) continue;
        report.Error(expected.place, Lacks(key.first, expected.query));
    }
}

void UnloadTemplates(const std::function<bool(const std::string&)>& isUnwanted) {
    for (const auto& [file, prototype] : prototypes) {
        // The entry stays in the map, and Root builds the original again when it finds it gone.
        if (isUnwanted(file)) DestroyImmediate(prototype);
    }
}

}  // namespace corvane::engine
