#pragma once

#include <vector>

#include "engine/assets/Template.h"

namespace corvane::core {

/// Reuses the instances of one template. As a field: `{"pfPrefab": "AchievementRow"}`.
template <class T>
class Pooler {
public:
    /// Shows the instance that was taken back last, or else a new one, as the last child.
    engine::Ref<T> Instantiate(engine::AnyObject parent) {
        std::erase(spawnedList, nullptr);
        if (spawnedList.empty()) return currentList.emplace_back(pfPrefab.Instantiate(parent));
        const engine::Ref<T> item = currentList.emplace_back(spawnedList.back());
        spawnedList.pop_back();
        item->Object()->SetParent(parent);
        item->Object()->SetAsLastSibling();
        item->SetActive(true);
        return item;
    }

    /// Hides and takes back everything that was handed out.
    void ResetAndClear() {
        for (const engine::Ref<T>& item : std::exchange(currentList, {})) {
            if (!item) continue;
            spawnedList.push_back(item);
            item->SetActive(false);
            if (ofScreenStoreLocation) item->Object()->SetParent(ofScreenStoreLocation);
        }
    }

    engine::Template<T> pfPrefab;
    /// Where pooled instances wait; without it they stay where they were.
    engine::Ref<engine::GameObject> ofScreenStoreLocation;

private:
    FIELDS(pfPrefab, engine::Optional(ofScreenStoreLocation))

    std::vector<engine::Ref<T>> currentList;
    std::vector<engine::Ref<T>> spawnedList;
};

}  // namespace corvane::core
