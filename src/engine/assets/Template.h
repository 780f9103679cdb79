#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace corvane::engine {

/// The name of a template file, whatever is on its root.
class AnyTemplate {
public:
    AnyTemplate() = default;
    /// The file's name without ".xml", with as many folders before it as make it unique.
    explicit AnyTemplate(std::string_view path) : path(path) {}

    const std::string& Path() const { return path; }
    /// True if it names a template; false for an optional field that was left empty.
    explicit operator bool() const { return !path.empty(); }
    bool Exists() const;
    bool operator==(const AnyTemplate&) const = default;

    /// The sleeping original that instances are copied from. Throws `ContentError` if missing.
    Ref<GameObject> Root() const;

    /// Builds a sleeping original from text instead of a file, for tests and tools.
    static Ref<GameObject> Parse(std::string_view xml);

protected:
    /// The root, or the first component of the type at or below it; throws if there is none.
    EngineObject* Part(TypeQuery query) const;

private:
    std::string path;
};

/// A template whose instances are handled through their component `T`. As a field it takes a
/// template's name, and defaults to the template named like the field, or else like `T`.
template <class T = GameObject>
class Template : public AnyTemplate {
public:
    using AnyTemplate::AnyTemplate;

    Ref<T> Instantiate(AnyObject parent = {}) const {
        return RefTo<T>(detail::Clone(*Part(TypeQuery::For<T>()), parent.Get()));
    }
    /// For reading authored values without making an instance.
    Ref<T> Prototype() const { return RefTo<T>(Part(TypeQuery::For<T>())); }
};

}  // namespace corvane::engine
