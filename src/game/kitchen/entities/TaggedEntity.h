#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// A label for an entity, such as the kind of place it is. Its name is its identity.
class EntityTagSO : public Asset {
    ASSET(EntityTagSO, Asset)
};

using EntityTags = std::vector<Ref<EntityTagSO>>;

std::vector<std::string> NamesOf(const EntityTags& tags);

/// The labels of an entity. Letter case counts.
class TaggedEntity : public Component {
    COMPONENT(TaggedEntity, Component, tags)

public:
    bool ContainsTag(std::string_view name) const;

    EntityTags tags;
};

/// None for an object without a `TaggedEntity`.
std::optional<EntityTags> TagsOf(Ref<GameObject> entity);

}  // namespace corvane::kitchen
