#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/level/LevelTypes.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::level {

class ISuperfanWallet;

struct PreBoosterSuperfanData {
    SuperfanType type = SuperfanType::None;
    Ref<GameObject> characterSkeleton;
    std::string nameKey;
    std::string tooltipKey;
    FIELDS(type, characterSkeleton, nameKey, tooltipKey)
};

/// On the pre-level screen: shows the superfans one at a time, and takes one into the level.
class SuperfanPreboosterUI : public ui::UI {
    COMPONENT(SuperfanPreboosterUI, UI, superfanCharacterData, characterPage, superFanLock,
              lockText, nameText, tooltipText, txtSuperFanCount, tglSuperFan, btnInvite, inviteText,
              btnScrollLeft, btnScrollRight, superFanUnlockVfx)

public:
    /// Spends one gift of the chosen character, if there is one, and hands it to the level.
    void ActivateSuperfanOnStart();
    /// Set from the developer panel: the superfan that a level started without one brings.
    static inline SuperfanType debugSuperfan = SuperfanType::None;

private:
    void OnInitialize() override;
    void Update() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void ShowInvite();
    void SelectSuperfan(int index);
    void UpdateSuperfanTgl(bool isOn);
    bool IsOpen() const;
    SuperfanType Highlighted() const;

    std::vector<PreBoosterSuperfanData> superfanCharacterData;
    Ref<GameObject> characterPage;
    Ref<GameObject> superFanLock;
    Ref<Text> lockText;
    Ref<Text> nameText;
    Ref<Text> tooltipText;
    Ref<Text> txtSuperFanCount;
    Ref<Toggle> tglSuperFan;
    Ref<ui::UIWidget> btnInvite;
    Ref<Text> inviteText;
    Ref<ui::UIWidget> btnScrollLeft;
    Ref<ui::UIWidget> btnScrollRight;
    Ref<GameObject> superFanUnlockVfx;

    ISuperfanWallet* wallet = nullptr;
    bool hasFetchFailed = false;
    int highlightedSuperfanIndex = 0;
    std::optional<int> selectedSuperfanIndex;
};

}  // namespace corvane::level
