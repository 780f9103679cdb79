/*
 * Turns signals from play into quest progress. QuestEventManager makes one listener for each
 * active entry whose quest and listener type are found; the type name picks a factory from a fixed
 * table. A listener subscribes when it is built, tests whether the present restaurant counts,
 * gathers an unsaved count and hands it to the record in Save, which also tells the level strip
 * and ends the listener once the target is met. Completion is judged by the record, not by the
 * listener's own count, which returns to zero after each save.
 */
#include "game/clans/quests/QuestListeners.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/support/Strings.h"

#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/room/PlayerRoomSignals.h"
#include "game/core/social/ShareSignals.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::clans::quests {

REGISTER(QuestListenerInfoSO);

namespace {

constexpr char kTag[] = "Quests";

using level::LevelProgressManager;

bool IsCalendarModeActive() { return calendar::ActiveWave().has_value(); }

/// Counts signals of type T for one quest, and adds them to its record.
template <class T>
class BaseQuestListener : public IQuestListener {
public:
    // Subscribes before Initialise has run, so the two must follow each other directly, as they do
    // in QuestEventManager. The handler is virtual, so a subclass receives the signal through its
    // own override.
    BaseQuestListener() {
        SignalManager::Subscribe<T>(this, [this](const T& signal) { OnEventReceived(signal); });
    }
    // Drops everything subscribed under this object, including the level-end subscription that
    // LevelQuestListener adds. Without it a signal would call into a destroyed listener.
    ~BaseQuestListener() override { SignalManager::UnsubscribeAll(this); }

    void Initialise(const Quest& quest, int level, bool kitchen, int world,
                    int restaurant) override {
        questData = quest;
        difficulty = level;
        relatedToKitchenGameplay = kitchen;
        worldId = world;
        restaurantId = restaurant;
        progress = 0;
    }
    int Progress() const override { return progress; }
    // Ends the subscriptions but leaves the object in the manager's list. ResetListeners calls it
    // as well, whatever the count, so it must stand being called twice.
    void QuestComplete() override {
        Log::Info(kTag, Format("[Quests] Quest id: {0} with difficulty: {1} is complete.",
                               questData.id, difficulty));
        SignalManager::UnsubscribeAll(this);
    }

protected:
    // Saves even when TrackProgress refused the signal; the gain is then zero.
    virtual void OnEventReceived(const T&) {
        TrackProgress();
        Save();
    }
    virtual void TrackProgress() {
        if (!CanTrackProgress()) return;
        progress += 1;
        Log::Info(kTag,
                  Format("[Quests] {0}: {1}/{2}", questData.questListenerId, progress, Target()));
    }

    int Target() const { return questData.GetTargetForDifficulty(difficulty); }
    // Reads the record, so a gain counts here only after Save has passed it on.
    bool IsQuestCompleted() const {
        const auto* entry = QuestsPlayfabData::GetQuestProgressData(questData.id);
        return entry && entry->progress >= Target();
    }
    // Three kinds of place follow from the pair in the record: both negative counts anywhere, both
    // 0 counts only in the last unlocked restaurant, and any other pair must equal the present
    // one.
    bool TrackAnyRestaurant() const { return worldId < 0 && restaurantId < 0; }
    bool TrackForSpecificRestaurant() const {
        return CurrentWorldAndRestaurant() == std::pair{worldId, restaurantId};
    }
    // Both places are read anew at each signal, so the quest moves along when a restaurant is
    // unlocked. With world 3, restaurant 2 unlocked last, play there counts and play in world 2
    // does not.
    bool TrackForCurrentRestaurant() const {
        return worldId == 0 && restaurantId == 0 &&
               CurrentWorldAndRestaurant() == LastUnlockedWorldAndRestaurant();
    }
    bool CanTrackProgress() const {
        return TrackAnyRestaurant() || TrackForSpecificRestaurant() || TrackForCurrentRestaurant();
    }

    // The order matters. The record takes the gain first, because the strip and the completion
    // test read the total from it; the count is cleared last, because the strip needs the gain.
    // With 8 on record, a target of 10 and a count of 3, the record comes to 11, the strip works
    // out 8 before the gain and shows it, and the quest is complete.
    void Save() {
        QuestsPlayfabData::UpdateProgressForQuest(questData.id, progress);
        if (relatedToKitchenGameplay) TrackKitchenProgress(questData, difficulty, progress);
        if (IsQuestCompleted()) QuestComplete();
        progress = 0;
    }
    void CheckAndUpdateQuestComplete() {
        if (IsQuestCompleted()) QuestComplete();
    }

    Quest questData;
    int worldId = -1;
    int restaurantId = -1;
    int difficulty = 1;
    int progress = 0;
    bool relatedToKitchenGameplay = false;
};

/// Counts one for each signal, anywhere that the quest counts.
template <class T>
class CountQuestListener final : public BaseQuestListener<T> {};

/// Counts the won levels of the story.
class LevelCompleteQuestListener final : public BaseQuestListener<level::LevelEndGrantSignal> {
    void OnEventReceived(const level::LevelEndGrantSignal& end) override {
        if (end.isStoryWin && !IsCalendarModeActive()) BaseQuestListener::OnEventReceived(end);
    }
};

/// Counts during a level, and keeps the count only when the level is won.
template <class T>
class LevelQuestListener final : public BaseQuestListener<T> {
public:
    // Adds a second subscription beside the base's one for T. Counts gather over the level: 5
    // signals in a lost level are dropped, and 7 in the next, won one are saved as a single gain
    // of 7.
    LevelQuestListener() {
        SignalManager::Subscribe<level::LevelEndGrantSignal>(
            this, [this](const level::LevelEndGrantSignal& end) {
                if (end.isWon) {
                    this->Save();
                } else {
                    this->progress = 0;
                }
            });
    }

private:
    // Leaves out the base's Save, so nothing reaches the record before the level's result is
    // known.
    void OnEventReceived(const T&) override {
        if (!IsCalendarModeActive()) this->TrackProgress();
    }
};

/// Adds one category of a won level's score.
class ScoreQuestListener final : public BaseQuestListener<level::LevelEndGrantSignal> {
public:
    // The category must be in lower case, since it is sought inside the lowered name: "like" is
    // found in "Likes".
    explicit ScoreQuestListener(std::string category) : scoreCategory(std::move(category)) {}

private:
    void OnEventReceived(const level::LevelEndGrantSignal& end) override {
        if (!end.isStoryWin) return;
        const auto data = Resources::Only<level::LevelScoreDataSO>();
        const level::ScoreCategoryData* entry = nullptr;
        if (data) {
            for (const auto& category : data->scoreCategoryDataList) {
                if (category.scoreCategory &&
                    Contains(ToLower(category.scoreCategory->Name()), scoreCategory)) {
                    // The first match wins, so the order of the asset's list decides between two
                    // names that both contain the text.
                    entry = &category;
                    break;
                }
            }
        }
        if (!entry) return Log::Info(kTag, "[Quests] " + scoreCategory + " score data not found.");
        if (IsCalendarModeActive()) {
            return Log::Error(kTag, "[Quests] " + scoreCategory + " Not tracking : Kvr is active.");
        }
        if (!CanTrackProgress()) return;
        progress += entry->value;
        Log::Info(kTag, Format("[Quests] {0}: {1} / {2}", scoreCategory, progress, Target()));
        CheckAndUpdateQuestComplete();
        Save();
    }
    // The handler adds the category's value itself, so the base's step of one has no place here.
    void TrackProgress() override {}

    std::string scoreCategory;
};

/// The coins that a won level turns its score into.
class CustomerCoinCollectionQuestListener final
    : public BaseQuestListener<level::LevelEndGrantSignal> {
    void OnEventReceived(const level::LevelEndGrantSignal& end) override {
        if (!end.isStoryWin || !CanTrackProgress() || IsCalendarModeActive()) return;
        const auto data = Resources::Only<level::LevelScoreDataSO>();
        const int coins = data ? data->GetScoreToCurrency(false) : 0;
        progress += coins;
        Log::Info(
            kTag,
            Format("[Quests]: Tracking Customer coin collection: {0}/{1} | Collected now: {2}",
                   progress, Target(), coins));
        Save();
    }
    void TrackProgress() override {}
};

/// Levels won in a row; a level given up starts the run again, unless it was already done.
class ConsequtiveLevelWinQuestListener final
    : public BaseQuestListener<level::LevelEndGrantSignal> {
    void OnEventReceived(const level::LevelEndGrantSignal& end) override {
        if (!CanTrackProgress() || IsCalendarModeActive()) return;
        if (end.isWon) {
            progress += 1;
            Save();
            return Log::Info(kTag, "[Quests] ConsequtiveLevelWinQuestListener: won");
        }
        const auto* entry = QuestsPlayfabData::GetQuestProgressData(questData.id);
        // A finished run survives a later loss. The test is needed because a listener can be made
        // anew for a quest that is complete but unclaimed, and then still hears signals. With a
        // target of 3, two wins and a loss go back to the start, while three wins and a loss keep
        // the 3.
        if (!entry || entry->progress >= Target()) return;
        QuestsPlayfabData::ResetProgressForQuest(questData.id);
        progress = 0;
        Log::Info(kTag, "[Quests] ConsequtiveLevelWinQuestListener: Resetting progress");
    }
    void TrackProgress() override {}
};

/// Coins or gems spent, in every mode.
class SpendQuestListener final : public BaseQuestListener<economy::CurrencyConsumedSignal> {
public:
    explicit SpendQuestListener(persistence::CurrencyTypes type) : currency(type) {}

private:
    void OnEventReceived(const economy::CurrencyConsumedSignal& spent) override {
        // No calendar test here, so spending in that mode counts, provided the place matches.
        if (spent.currencyType != currency || !CanTrackProgress()) return;
        const int amount = int(spent.consumedCount);
        progress += amount;
        Log::Info(kTag, Format(currency == persistence::CurrencyTypes::GrindCurrency
                                   ? "[Quests] Tracking coin spent: {0}/{1} | Consumed now: {2}"
                                   : "[Quests] Tracking gems spent: {0}/{1} | Consumed now: {2}",
                               progress, Target(), amount));
        Save();
    }
    void TrackProgress() override {}

    persistence::CurrencyTypes currency;
};

using Factory = std::function<std::unique_ptr<IQuestListener>()>;

template <class L, class... Args>
Factory Make(Args... args) {
    // Captures the arguments by value and passes them as copies, so one factory can build any
    // number of listeners.
    return [=] { return std::make_unique<L>(args...); };
}

// The keys are matched letter for letter with the listener types in the assets, so a respelled key
// would leave its rows without a listener. The table is built on first use and kept.
const std::map<std::string, Factory, std::less<>>& Factories() {
    using persistence::CurrencyTypes;
    static const std::map<std::string, Factory, std::less<>> factories{
        {"Combo3xQuestListener", Make<ScoreQuestListener>(std::string("combo3x"))},
        {"Combo4xQuestListener", Make<ScoreQuestListener>(std::string("combo4x"))},
        {"Combo5xQuestListener", Make<ScoreQuestListener>(std::string("combo5x"))},
        {"LikesEarnedQuestListener", Make<ScoreQuestListener>(std::string("like"))},
        {"SubscribersEarnedQuestListener", Make<ScoreQuestListener>(std::string("subscribers"))},
        {"CustomerCoinCollectionQuestListener", Make<CustomerCoinCollectionQuestListener>()},
        {"LevelCompleteQuestListener", Make<LevelCompleteQuestListener>()},
        {"ConsequtiveLevelWinQuestListener", Make<ConsequtiveLevelWinQuestListener>()},
        {"ServeCustomerQuestListener", Make<LevelQuestListener<customers::LastDishServedData>>()},
        {"ServeDishQuestListener",
         Make<LevelQuestListener<kitchen::SuccessfulFoodItemServeResultData>>()},
        {"UseBoosterQuestListener", Make<LevelQuestListener<level::ActivatedBoosterSignal>>()},
        {"SpendCoinsQuestListener", Make<SpendQuestListener>(CurrencyTypes::GrindCurrency)},
        {"SpendGemsQuestListener", Make<SpendQuestListener>(CurrencyTypes::PremiumCurrency)},
        {"ClanHelpRequestListener", Make<CountQuestListener<SuperfanRequestedSignal>>()},
        {"CompleteAchievementQuestListener",
         Make<CountQuestListener<clans::CompleteAchievementSignal>>()},
        {"KVRDayCompleteQuestListener", Make<CountQuestListener<calendar::KVRDayCompleteSignal>>()},
        {"PlayerRoomItemPurchasedQuestListener",
         Make<CountQuestListener<room::PlayerRoomItemPurchasedSignal>>()},
        {"ShareGameQuestListener", Make<CountQuestListener<social::ShareCompletedSignal>>()},
        {"AdWatchQuestListener", Make<CountQuestListener<monetization::RewardAdWatchComplete>>()},
        {"UpgardeItemQuestListener", Make<CountQuestListener<upgrades::UpgradeItemStartSignal>>()},
    };
    return factories;
}

}  // namespace

std::pair<int, int> CurrentWorldAndRestaurant() {
    if (const auto wave = calendar::ActiveWave()) {
        return {int(wave->worldId), int(wave->restaurantId)};
    }
    return {int(LevelProgressManager::GetCurrentWorld()),
            int(LevelProgressManager::GetCurrentRestaurant())};
}

std::pair<int, int> LastUnlockedWorldAndRestaurant() {
    const unsigned world = LevelProgressManager::GetLastUnlockedWorld();
    return {int(world), int(LevelProgressManager::GetLastUnlockedRestaurantByWorld(world))};
}

bool IsKnownListenerType(const std::string& listenerType) {
    return Factories().contains(listenerType);
}

// Looks up twice: the id gives a row, of which the first counts if ids repeat, and the row's type
// gives the factory. Only a missing row is logged here; an unknown type gives null without a
// message, and Check is where it is reported.
std::unique_ptr<IQuestListener> QuestListenerInfoSO::GetListenerWithId(
    const std::string& questListenerId) const {
    const auto row =
        std::ranges::find(data, questListenerId, &QuestListenerTypeData::questListenerId);
    if (row == data.end()) {
        Log::Error(kTag, "Quest listener for id " + questListenerId + " not found.");
        return nullptr;
    }
    const auto found = Factories().find(row->listenerType);
    return found == Factories().end() ? nullptr : found->second();
}

bool QuestListenerInfoSO::IsRelatedToKitchenGameplay(const std::string& questListenerId) const {
    const auto row =
        std::ranges::find(data, questListenerId, &QuestListenerTypeData::questListenerId);
    return row != data.end() && row->isQuestRelatedToKitchenGamePlay;
}

void QuestListenerInfoSO::Check(ContentReport& report) {
    for (const auto& row : data) {
        report.Require(IsKnownListenerType(row.listenerType),
                       Format("'{0}' is no listener of the quests", row.listenerType));
    }
}

void QuestEventManager::Initialise(Ref<QuestListenerInfoSO> listenerTypeData,
                                   const std::vector<Quest>& quests,
                                   const std::vector<QuestProgress>& activeQuestsProgress) {
    // Destroying the old listeners ends their subscriptions; keeping them would count each signal
    // twice.
    listeners.clear();
    if (!listenerTypeData) return;
    for (const QuestProgress& entry : activeQuestsProgress) {
        const auto quest = std::ranges::find(quests, entry.questId, &Quest::id);
        // An entry whose quest is not in the catalogue is passed over, and so is one without a
        // listener, so ListenerCount can be lower than the number of entries.
        if (quest == quests.end()) continue;
        auto listener = listenerTypeData->GetListenerWithId(quest->questListenerId);
        if (!listener) continue;
        listener->Initialise(*quest, entry.difficulty,
                             listenerTypeData->IsRelatedToKitchenGameplay(quest->questListenerId),
                             entry.worldId, entry.restaurantId);
        listeners.push_back(std::move(listener));
    }
}

void QuestEventManager::ResetListeners() {
    for (const auto& listener : listeners) listener->QuestComplete();
    listeners.clear();
}

}  // namespace corvane::clans::quests
