#pragma once

#include "game/core/ui/UIGenericPopup.h"

namespace corvane::ui {

/// Opens the no-internet, the new-content and the cannot-save notice when their signals arrive. A
/// new request takes the place of the last one of its kind. Once after a crash, it says where the
/// report is.
class RequestedPopups : public SceneSingleton<RequestedPopups> {
    COMPONENT(RequestedPopups, SceneSingleton<RequestedPopups>, noInternetPopup, newContentPopup,
              cannotSavePopup)

    void OnEnable() override;
    void Open(const Template<UIGenericPopup>& look, Ref<UIGenericPopup>& shown,
              const core::PopupRequest& request);

    Template<UIGenericPopup> noInternetPopup;
    Template<UIGenericPopup> newContentPopup;
    Template<UIGenericPopup> cannotSavePopup;
    Ref<UIGenericPopup> noInternet;
    Ref<UIGenericPopup> newContent;
    Ref<UIGenericPopup> cannotSave;
};

}  // namespace corvane::ui
