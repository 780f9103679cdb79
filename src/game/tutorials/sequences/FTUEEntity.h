#pragma once

#include "game/core/Core.h"

namespace corvane::tutorials {

/// Lets tutorials find its object, from its first activation on. Several may share an id.
class FTUEEntity : public Component {
    COMPONENT(FTUEEntity, Component, Named("ftueID", id), Optional(highlightAnchor))

public:
    /// Its object's name, unless it is given another.
    const std::string& ID() const { return id.empty() ? Name() : id; }
    /// Where a highlight goes.
    Ref<Transform> Position() const { return highlightAnchor ? highlightAnchor : GetTransform(); }

private:
    void Awake() override;
    void OnDestroy() override;

    std::string id;
    Ref<Transform> highlightAnchor;
};

/// The living entities by id, oldest first.
class FTUEEntityRegistry : public Singleton<FTUEEntityRegistry> {
public:
    static std::vector<Ref<FTUEEntity>> TryGetFTUEEntities(const std::string& id);
    static Ref<FTUEEntity> TryGetFTUEEntity(const std::string& id);
    /// A component of the oldest entity; empty if either is missing.
    template <class T>
    static Ref<T> Find(const std::string& id) {
        const auto entity = TryGetFTUEEntity(id);
        return entity ? entity->GetComponent<T>() : nullptr;
    }

private:
    friend class FTUEEntity;

    std::unordered_map<std::string, std::vector<Ref<FTUEEntity>>> ftueEntityMap;
};

}  // namespace corvane::tutorials
