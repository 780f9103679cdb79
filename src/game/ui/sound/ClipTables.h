#pragma once

#include <map>

#include "engine/audio/AudioClip.h"
#include "game/core/Core.h"
#include "game/core/ui/SoundIds.h"

namespace corvane::ui {

/// Which clip each id of one kind stands for. The content check wants one for every id.
template <class Id>
class ClipTable : public Asset {
    FIELDS_WITH_BASE(Asset, clips)

public:
    /// Empty if the id has none.
    Ref<AudioClip> ClipOf(Id id) const {
        const auto found = clips.find(id);
        return found == clips.end() ? nullptr : found->second;
    }

    void Check(ContentReport& report) override {
        for (const Id id : EnumValues<Id>()) {
            report.Require(id == Id::None || ClipOf(id), "There is no clip for " + EnumName(id));
        }
    }

private:
    std::map<Id, Ref<AudioClip>> clips;
};

class BackgroundSoundClipSO : public ClipTable<BGSoundID> {
    ASSET(BackgroundSoundClipSO, ClipTable)
};

class SFXClipsSO : public ClipTable<SFXSoundID> {
    ASSET(SFXClipsSO, ClipTable)
};

class UISoundSO : public ClipTable<UISoundID> {
    ASSET(UISoundSO, ClipTable)
};

class AppliancesClipsSO : public ClipTable<ApplianceSoundID> {
    ASSET(AppliancesClipsSO, ClipTable)
};

}  // namespace corvane::ui
