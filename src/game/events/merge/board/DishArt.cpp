#include "game/events/merge/board/DishArt.h"

#include "game/events/merge/adapter/MergeEventAdapter.h"

namespace corvane::merge {

namespace {

constexpr char kSharedDishes[] = "MergeDishes";

}  // namespace

const DishSpriteInfo* DishTable() {
    auto& adapter = MergeEventAdapter::Me();
    if (const auto event = adapter.EventAssets(); event && event->dishSpriteInfo) {
        return event->dishSpriteInfo.Get();
    }
    if (const auto shared = adapter.GenericAssets(); shared && shared->dishSpriteInfo) {
        return shared->dishSpriteInfo.Get();
    }
    // The shared chains ship with the game, so a board has them before any download.
    return Resources::Load<DishSpriteInfo>(kSharedDishes).Get();
}

Ref<Sprite> DishSprite(std::string_view id, int level) {
    const DishSpriteInfo* table = DishTable();
    return table ? table->GetSpriteForDishLevel(id, level) : Ref<Sprite>();
}

}  // namespace corvane::merge
