#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/upgrades/UpgradePictures.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/mart/UpgradeItemInfoUi.h"

namespace corvane::upgrades {

/// One delivered item: its new picture and its name.
class DeliveryRewardUI : public Component {
    COMPONENT(DeliveryRewardUI, Component, picture, itemTxt)

public:
    void SetData(const UpgradeItem& item) {
        picture->SetSprite(UpgradePictures::Of(item));
        itemTxt->SetText(DisplayName(item));
    }

private:
    Ref<Image> picture;
    Ref<Text> itemTxt;
};
REGISTER(DeliveryRewardUI);

/// The row of delivered items. One that is too long has arrows, or else shows its far end once.
class DeliveryScrollUI : public Component {
    COMPONENT(DeliveryScrollUI, Component, rowTemplate, shortRow, scrollRect, arrows, showButton)

    static constexpr std::size_t kMostWithoutScrolling = 4;
    static constexpr float kPreviewDelay = 2;
    static constexpr float kPreviewRest = 1;
    static constexpr float kGlideSeconds = 0.5f;

    // The list is read at once, because it may be emptied before the box has opened.
    void Awake() override {
        const UpgradeItems& items = UpgradeSystemManager::Me().DeliveryItemDatas();
        const bool scrolls = items.size() > kMostWithoutScrolling;
        scrollRect->SetActive(scrolls);
        arrows->SetActive(scrolls && showButton);
        const Ref<GameObject> parent = scrolls ? scrollRect->Content()->Object() : shortRow;
        for (const auto& item : items) rowTemplate.Instantiate(parent)->SetData(*item);
        if (scrolls && !showButton) StartRoutine(PreviewFarEnd());
    }

    Routine PreviewFarEnd() {
        co_await RealSeconds(kPreviewDelay);
        scrollRect->GlideTo(scrollRect->MaxOffset(), kGlideSeconds);
        co_await RealSeconds(kGlideSeconds + kPreviewRest);
        scrollRect->GlideTo({0, 0}, kGlideSeconds);
    }

    Template<DeliveryRewardUI> rowTemplate;
    Ref<GameObject> shortRow;
    Ref<ScrollView> scrollRect;
    Ref<GameObject> arrows;
    bool showButton = false;
};
REGISTER(DeliveryScrollUI);

}  // namespace corvane::upgrades
