/*
 * Pairs emotions with an animation and perhaps a sound, and lets callers start one by its emotion.
 * Both public methods go through Act and differ in one flag: one replaces the animation that
 * plays, the other queues behind it.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/animation/Skeleton.h"
#include "engine/audio/AudioSource.h"

namespace corvane::customers {

ENUM(NpcEmotion, walkHappy, walkNuetral, walkDissapointed, walkAngry, emotesHappy, emotosNuetral,
     emotesDissapointed, emotesAngry, emotesFurious, idle, idleDissapointed, idleAngry);

struct NpcSkelData {
    // May be null; the animation then plays without a sound.
    Ref<AudioClip> clip;
    std::string animation;
    NpcEmotion emotionState = NpcEmotion::idle;
    FIELDS(Optional(clip), animation, emotionState)
};

/// Lets a bystander's figure act an emotion, with its sound.
class NPCSkelEvents : public Component {
    COMPONENT(NPCSkelEvents, Component, npcSkelData, skeleton, Optional(audioSource))

public:
    void TriggerAndSetEmotion(NpcEmotion emotion) { Act(emotion, false); }
    /// After the animation that is playing.
    void TriggerAndAddEmotion(NpcEmotion emotion) { Act(emotion, true); }

private:
    void Act(NpcEmotion emotion, bool isQueued);

    std::vector<NpcSkelData> npcSkelData;
    Ref<Skeleton> skeleton;
    Ref<AudioSource> audioSource;
};

}  // namespace corvane::customers
