/*
 * Writes the app version, after "v: ", into its text at each enable.
 */
#include "game/ui/entities/VersionDisplayEntity.h"

#include "platform/device/Device.h"

namespace corvane::ui {

REGISTER(VersionDisplayEntity);

void VersionDisplayEntity::OnEnable() {
    uiText->SetText(engine::Format("v: {0}", platform::Device::kAppVersion));
}

}  // namespace corvane::ui
