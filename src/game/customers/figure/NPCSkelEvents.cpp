/*
 * Finds the first row for an emotion and loops its animation on track 0, at once or queued, with
 * an optional sound.
 */
#include "game/customers/figure/NPCSkelEvents.h"

#include <algorithm>

namespace corvane::customers {

REGISTER(NPCSkelEvents);

void NPCSkelEvents::Act(NpcEmotion emotion, bool isQueued) {
    const auto data = std::ranges::find(npcSkelData, emotion, &NpcSkelData::emotionState);
    // An emotion without a row leaves figure and sound as they are.
    if (data == npcSkelData.end()) return;
    isQueued ? skeleton->AddAnimation(0, data->animation, true)
             : skeleton->SetAnimation(0, data->animation, true);
    if (audioSource && data->clip) audioSource->PlayOneShot(data->clip);
}

}  // namespace corvane::customers
