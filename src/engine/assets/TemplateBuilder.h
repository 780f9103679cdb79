#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/TemplateNode.h"
#include "engine/scene/Component.h"

namespace corvane::engine {

/// Makes the sleeping objects of a template, with fields set and references bound. Given a
/// report, it also runs each component's `Check`.
GameObject* BuildTemplate(const TemplateNode& root, ContentReport* report = nullptr);

/// Binds what binds by itself on a component that was added in code.
void BindDefaults(Component& component);

/// The full path, without extension, of the template that a field names.
std::optional<std::string> ResolveTemplate(std::string_view name, TypeQuery query);
/// Checks that each template named so far holds the component that its field expects.
void CheckNamedTemplates(ContentReport& report);

void UnloadTemplates(const std::function<bool(const std::string& file)>& isUnwanted);

}  // namespace corvane::engine
