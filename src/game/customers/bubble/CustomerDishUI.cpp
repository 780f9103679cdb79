#include "game/customers/bubble/CustomerDishUI.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::customers {

REGISTER(CustomerDishUI);

void CustomerDishUI::Draw(const IngredientIds& ingredients, Ref<Sprite> standIn) {
    icon->GetComponent<SpriteRenderer>()->SetSprite(standIn);
    kitchen::DrawCalloutFood(ingredients, picture);
}

// Null matches neither, so Conceal(false) hides both.
void CustomerDishUI::Show(Ref<GameObject> shown) {
    picture->SetActive(shown == picture);
    icon->SetActive(shown == icon);
}

}  // namespace corvane::customers
