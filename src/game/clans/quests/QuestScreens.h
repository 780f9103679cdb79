#pragma once

// What the quest screens look up: the quests' pictures and the looks of the action button.

#include "game/core/Core.h"

namespace corvane::clans::quests {

ENUM(QuestActionButtonState, NONE, GO, CLAIM, CLAIMED);

struct QuestIconData {
    std::string Name;
    Ref<engine::Sprite> Sprite;
    FIELDS(Name, Sprite)
};

/// The quests' pictures by their icon names.
class QuestIconSpriteResolver : public Asset {
    ASSET(QuestIconSpriteResolver, Asset, questsIconData)

public:
    /// Null for a name that the table lacks.
    Ref<engine::Sprite> GetSpriteForName(const std::string& iconName) const;

    std::vector<QuestIconData> questsIconData;
};

struct StateSpriteDataMapping {
    QuestActionButtonState state = QuestActionButtonState::NONE;
    Ref<engine::Sprite> sprite;
    FIELDS(state, sprite)
};

struct StateTextDataMapping {
    QuestActionButtonState state = QuestActionButtonState::NONE;
    std::string text;  ///< a text key
    FIELDS(state, text)
};

class QuestActionButtonResolver : public Component {
    COMPONENT(QuestActionButtonResolver, Component, spriteMapping, textMapping)

public:
    Ref<engine::Sprite> GetSpriteForState(QuestActionButtonState state) const;
    /// The key itself when it has no text.
    std::string GetTextForState(QuestActionButtonState state) const;

    std::vector<StateSpriteDataMapping> spriteMapping;
    std::vector<StateTextDataMapping> textMapping;
};

}  // namespace corvane::clans::quests
