#pragma once

// Each active quest has a listener that counts one kind of moment of play into its progress.

#include <memory>

#include "game/clans/quests/QuestData.h"

namespace corvane::clans::quests {

/// Says which listener counts a quest's `questListenerId`, and whether the level-win strip shows
/// its progress.
struct QuestListenerTypeData {
    std::string questListenerId;
    std::string listenerType;
    bool isQuestRelatedToKitchenGamePlay = false;
    FIELDS(questListenerId, listenerType, isQuestRelatedToKitchenGamePlay)
};

class IQuestListener;

class QuestListenerInfoSO : public Asset {
    ASSET(QuestListenerInfoSO, Asset, data)

public:
    /// Null, and logged, for an id without a row or a type that no listener has.
    std::unique_ptr<IQuestListener> GetListenerWithId(const std::string& questListenerId) const;
    bool IsRelatedToKitchenGameplay(const std::string& questListenerId) const;
    void Check(ContentReport& report) override;

    std::vector<QuestListenerTypeData> data;
};

class IQuestListener : public engine::Tracked {
public:
    virtual void Initialise(const Quest& questData, int difficulty, bool relatedToKitchenGameplay,
                            int worldId, int restaurantId) = 0;
    /// Counted since the last save.
    virtual int Progress() const = 0;
    /// Stops counting.
    virtual void QuestComplete() = 0;
};

/// The strip after a won level hears of each gain of a quest that the kitchen moves.
void TrackKitchenProgress(const Quest& quest, int difficulty, int progress);

/// Where play is counted: the calendar's restaurant while its mode runs, else the current one.
std::pair<int, int> CurrentWorldAndRestaurant();
/// The furthest restaurant, as its world and place in that world.
std::pair<int, int> LastUnlockedWorldAndRestaurant();

/// Whether a listener type of this name exists.
bool IsKnownListenerType(const std::string& listenerType);

/// One listener per active quest.
class QuestEventManager {
public:
    /// The entries are copied: the listeners read the record anew each time.
    void Initialise(Ref<QuestListenerInfoSO> listenerTypeData, const std::vector<Quest>& quests,
                    const std::vector<QuestProgress>& activeQuestsProgress);
    void ResetListeners();
    int ListenerCount() const { return int(listeners.size()); }

private:
    std::vector<std::unique_ptr<IQuestListener>> listeners;
};

}  // namespace corvane::clans::quests
