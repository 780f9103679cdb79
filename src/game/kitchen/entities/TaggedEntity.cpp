/*
 * Looks up the tags of an entity, comparing them by `Name()` and not by asset reference.
 */
#include "game/kitchen/entities/TaggedEntity.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(EntityTagSO);
REGISTER(TaggedEntity);

std::vector<std::string> NamesOf(const EntityTags& tags) {
    std::vector<std::string> names;
    for (const auto& tag : tags) names.push_back(tag->Name());
    return names;
}

bool TaggedEntity::ContainsTag(std::string_view name) const {
    return std::ranges::any_of(tags, [&](const auto& tag) { return tag->Name() == name; });
}

// The list is a copy. A component with no tags gives an empty list, which is not the same as
// `nullopt`.
std::optional<EntityTags> TagsOf(Ref<GameObject> entity) {
    const auto tagged = entity->GetComponent<TaggedEntity>();
    return tagged ? std::optional(tagged->tags) : std::nullopt;
}

}  // namespace corvane::kitchen
