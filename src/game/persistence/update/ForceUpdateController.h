#pragma once

#include "engine/ui/Button.h"
#include "game/core/ui/UI.h"
#include "game/persistence/configdownloads/VersionFirebaseData.h"

namespace corvane::persistence {

struct PlatformToStoreData {
    int platform = 0;  ///< 11 is Android, 8 is iOS
    std::string url;
    FIELDS(platform, url)
};

/// The newest app version that is no longer allowed, and where to get a newer one.
class ForceUpdateVersionFirebaseData : public VersionFirebaseData {
    ASSET(ForceUpdateVersionFirebaseData, VersionFirebaseData, platformToStores)

public:
    /// The platform's own link, or else the first; empty if there is none.
    std::string GetStoreLink(int platform) const;

    std::vector<PlatformToStoreData> platformToStores;
};

/// Holds start-up on the update panel unless the installed version is above the remote one.
class ForceUpdateController : public ui::UI {
    COMPONENT(ForceUpdateController, UI, forceUpdateData, forceUpdatePanel, btnUpdate)

public:
    /// The login waits for a `CheckLoginSignal` of this name.
    static constexpr const char* kLoginCondition = "ForceUpdate";

private:
    void OnInitialize() override;
    void Start() override;
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget->Is(btnUpdate)) GoToStoreForUpdate();
    }
    void GoToStoreForUpdate();

    Ref<ForceUpdateVersionFirebaseData> forceUpdateData;
    Ref<GameObject> forceUpdatePanel;
    Ref<Button> btnUpdate;
};

}  // namespace corvane::persistence
