#pragma once

#include "game/core/localization/Languages.h"

namespace corvane::core {

/// Where the player's choice of language is kept. The save lies above core and says so here when
/// the game starts; until it has, there is no choice and choosing keeps nothing.
struct LanguageChoiceStore {
    Languages (*read)() = nullptr;  ///< None while there is no choice, or no save to read it from
    void (*write)(Languages language) = nullptr;
};
void KeepLanguageChoiceIn(LanguageChoiceStore store);

}  // namespace corvane::core
