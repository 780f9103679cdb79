/*
 * Ties moods to audio clips and declares the component that voices one customer with them. An
 * asset holds one voice: the mood clips, the two goodbye clips and whether to loop. A superfan's
 * goodbye comes in through OnSuperfanServed and joins the same OnExit as a happy exit.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "game/core/customers/CustomerSignals.h"

namespace corvane::customers {

class CustomerTimer;
class KitchenCharacterController;

struct PatienceMeterSoundClips {
    CustomerEmotion emotion = CustomerEmotion::None;
    Ref<AudioClip> audio;
    FIELDS(emotion, audio)
};

/// One voice.
class CustomerTypeSoundMap : public Asset {
    ASSET(CustomerTypeSoundMap, Asset, patienceMeterSoundClips, happyExitSoundClip,
          Optional(sadExitSoundClip), isLoop)

public:
    std::vector<PatienceMeterSoundClips> patienceMeterSoundClips;
    Ref<AudioClip> happyExitSoundClip;
    // Optional in the asset, unlike the happy clip, so a voice may come without it.
    Ref<AudioClip> sadExitSoundClip;
    bool isLoop = false;
};

/// Gives voice to a customer's moods and to its goodbye.
class CustomerSounds : public Component {
    COMPONENT(CustomerSounds, Component, customerTypeSoundMap, customer, customerTimer,
              soundChannelGroup)

public:
    void OnSuperfanServed() { OnExit(true); }

private:
    void Awake() override;
    void OnExit(bool isHappyExit);
    void DidChangeEmotion(CustomerEmotion emotion);
    void PlayAudioClip(Ref<AudioClip> clip) const;

    Ref<CustomerTypeSoundMap> customerTypeSoundMap;
    Ref<KitchenCharacterController> customer;
    Ref<CustomerTimer> customerTimer;
    std::string soundChannelGroup = "SFXGroup";
    bool didStartExit = false;
};

}  // namespace corvane::customers
