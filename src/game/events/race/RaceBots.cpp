/*
 * Works out the rivals' fuel from the clock and the player's fuel, and writes it straight into the
 * race's progress records. In a live session rivals answer the player at once; otherwise a score
 * is assigned to each daily interval and handed out in steps over later updates. Both ways share
 * one count per rival of the player's fuel already answered, so the same fuel is not answered
 * twice. Time stamps on the rival and on each interval decide what is still owed, so the order of
 * the update steps matters.
 */
#include "game/events/race/RaceBots.h"

#include <cmath>

namespace corvane::race {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

engine::DateTime DateOf(std::int64_t epochSeconds) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(epochSeconds)).Date();
}

engine::DateTime Moment(std::int64_t epochSeconds) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(epochSeconds));
}

}  // namespace

// A non-null result also means that `context.round` is set and the round has scoring rows, which
// is why callers test it before they use AddScore.
RaceEventRoundProgress* RaceEventBotScoreHandler::Round() {
    RaceEventRoundProgress* round = context.data.GetCurrentRoundProgressData();
    if (!round || !context.round ||
        !context.botScores.GetBotLogic(context.data.currentRoundIndex)) {
        return nullptr;
    }
    return round;
}

// Ids count from 1 and rows from 0: id 1 reads row 0, and with four rows id 5 gives null. Id 0 has
// no row, so the scoring loops pass over such a participant.
const RaceEventBotScoreParticipantData* RaceEventBotScoreHandler::BotInfo(
    const RaceEventParticipantData& bot) const {
    const auto* logic = context.botScores.GetBotLogic(context.data.currentRoundIndex);
    if (!logic || bot.uniqueId == 0 || bot.uniqueId > logic->participantData.size()) return nullptr;
    return &logic->participantData[bot.uniqueId - 1];
}

std::uint32_t RaceEventBotScoreHandler::PlayerScore() {
    const RaceEventRoundProgress* round = context.data.GetCurrentRoundProgressData();
    const RaceEventParticipantData* player = round ? round->Player() : nullptr;
    return player ? player->score : 0;
}

void RaceEventBotScoreHandler::AddScore(RaceEventParticipantData& bot, std::uint32_t score) const {
    // Fuel stops at the finish: 90 plus 25 in a round that needs 100 gives 100.
    bot.score = std::min(bot.score + score, context.round->requiredFuel);
}

int RaceEventBotScoreHandler::Draw(int min, int max) {
    // The counter sets apart the draws that one handler makes at the same moment. It starts at 0
    // in each handler, so repeating the same calls on the same state repeats the results; an added
    // or reordered draw changes those after it.
    const auto seed = static_cast<std::uint64_t>(context.data.eventStartTime) * 7919 +
                      static_cast<std::uint64_t>(context.data.eventID) * 104729 +
                      static_cast<std::uint64_t>(context.data.currentRoundIndex) * 1299709 +
                      static_cast<std::uint64_t>(context.now) * 31 + ++draws;
    RandomStream stream(seed);
    stream.Next();
    return stream.Range(min, max);
}

std::uint32_t RaceEventBotScoreHandler::GetActiveScore(
    const RaceEventBotScoreParticipantData& botInfo, std::uint32_t remainingScore) {
    const int percent = Draw(botInfo.minActiveScoreVal, botInfo.maxActiveScoreVal);
    // Multiplied in 64 bits, as fuel times percent could overflow 32. The share is rounded up: 7
    // fuel at 50 percent is 3.5 and gives 4, so a small gap still earns something.
    const auto product = static_cast<std::int64_t>(remainingScore) * percent;
    return static_cast<std::uint32_t>(std::ceil(static_cast<float>(product) / 100.f));
}

std::uint32_t RaceEventBotScoreHandler::GetPassiveScore(
    const RaceEventBotScoreParticipantData& botInfo) {
    // A negative draw counts as 0, since the unsigned cast would make it huge.
    return static_cast<std::uint32_t>(
        std::max(Draw(botInfo.minPassiveScoreVal, botInfo.maxPassiveScoreVal), 0));
}

std::uint32_t RaceEventBotScoreHandler::CalculateScoreToUpdate(
    const RaceEventBotScoreParticipantData& botInfo, std::uint32_t remainingScore) {
    return remainingScore != 0 ? GetActiveScore(botInfo, remainingScore) : GetPassiveScore(botInfo);
}

// Scores assigned earlier are handed out before new ones are set, so a score set in this call
// starts to pay out on the next one.
void RaceEventBotScoreHandler::UpdateBotScores() {
    UpdatePassiveScoreIntervalZero();
    CheckAndDistributeBotScore();
    CheckAndSetBotScore();
}

void RaceEventBotScoreHandler::UpdateActiveScoreIntervalZero() {
    RaceEventRoundProgress* round = Round();
    if (!context.isLiveSession || !round) return;
    const std::uint32_t playerScore = PlayerScore();
    for (RaceEventParticipantData& bot : round->participantData) {
        const auto* info = BotInfo(bot);
        auto& answered = bot.raceEventBotScoreProgress.totalScoresDistributed;
        // Skipping rivals that have answered everything also keeps the unsigned subtraction below
        // from wrapping.
        if (!info || bot.score >= context.round->requiredFuel || answered >= playerScore) continue;
        const std::uint32_t score = GetActiveScore(*info, playerScore - answered);
        AddScore(bot, score);
        // Counts the score given, not the whole gap. With the player at 50 and 20 answered, a draw
        // of 50 percent gives 15 and makes it 35, so the next call still finds 15 to answer.
        answered += score;
        bot.lastUpdatedScore = context.now;
    }
}

void RaceEventBotScoreHandler::UpdatePassiveScoreIntervalZero() {
    RaceEventRoundProgress* round = Round();
    if (!round || !round->forceUpdatePassiveBotScore) return;
    const double minutes = static_cast<double>(context.now - context.data.roundStartTime) / 60;
    // Fractions of a minute count: with a wait of 2, 119 seconds is too early and 120 is enough.
    // Once the player has any fuel the opening score is withheld.
    if (minutes < context.config.botIntervalZeroWaitTime || PlayerScore() != 0) return;
    for (RaceEventParticipantData& bot : round->participantData) {
        const auto* info = BotInfo(bot);
        if (!info) continue;
        AddScore(bot, GetPassiveScore(*info));
        bot.lastUpdatedScore = context.now;
    }
    // The opening score is given once; left set, the flag would repeat it on each update while the
    // player has no fuel.
    round->forceUpdatePassiveBotScore = false;
}

void RaceEventBotScoreHandler::CheckAndDistributeBotScore() {
    RaceEventRoundProgress* round = Round();
    if (context.isLiveSession || !round) return;
    const engine::DateTime now = Moment(context.now);
    const std::int64_t period =
        static_cast<std::int64_t>(context.config.botScoreUpdateIntervalInMins) * 60;
    for (RaceEventParticipantData& bot : round->participantData) {
        const auto* info = BotInfo(bot);
        // Rivals last updated on an earlier day are left to CheckAnUpdateScoresForInactiveDays.
        if (!info || bot.lastUpdatedScore == 0 || DateOf(bot.lastUpdatedScore) != now.Date())
            continue;
        for (int i = 0; i < static_cast<int>(info->raceEventBotScoreIntervals.size()); ++i) {
            const auto& interval = info->raceEventBotScoreIntervals[static_cast<std::size_t>(i)];
            auto& d = bot.raceEventBotScoreProgress.GetIntervalData(i);
            const std::int64_t start = interval.startTime.On(now).UnixSeconds();
            const std::int64_t end = interval.endTime.On(now).UnixSeconds();
            // Once the interval is over, whatever is left is paid in one go.
            if (context.now > end) {
                AddScore(bot, d.scoreToDistribute);
                d.scoreToDistribute = 0;
                continue;
            }
            if (context.now <= start || d.scoreToDistribute == 0 || period <= 0) continue;
            // Only whole periods count: 5 minutes with a period of 2 makes 2 steps.
            const std::int64_t steps = (context.now - d.lastScoreUpdatedTime) / period;
            if (steps < 1) continue;
            const double periods = static_cast<double>(end - start) / static_cast<double>(period);
            // A total of 100 over two hours in 2-minute periods is 100 / 60, rounded up to 2 a
            // step, so it is used up after 50 steps. The floor of one period keeps a very short
            // interval from asking for more than the total.
            const auto perStep = static_cast<std::uint32_t>(
                std::ceil(static_cast<double>(d.totalScoreToDistribute) / std::max(periods, 1.0)));
            for (std::int64_t step = 0; step < steps && d.scoreToDistribute != 0; ++step) {
                const std::uint32_t part = std::min(perStep, d.scoreToDistribute);
                d.scoreToDistribute -= part;
                AddScore(bot, part);
            }
            // Moves on by the periods paid, not to the present, so the odd minute of those 5
            // counts towards the next step.
            d.lastScoreUpdatedTime += steps * period;
            bot.lastUpdatedScore = d.lastScoreUpdatedTime;
        }
    }
}

void RaceEventBotScoreHandler::CheckAndSetBotScore() {
    if (context.isLiveSession || !Round()) return;
    // Must come first: the loop below moves `lastUpdatedScore` to today, which would hide the
    // missed days, and overwrites any score still left from them.
    CheckAnUpdateScoresForInactiveDays();
    RaceEventRoundProgress* round = Round();
    const engine::DateTime now = Moment(context.now);
    const std::uint32_t playerScore = PlayerScore();
    for (RaceEventParticipantData& bot : round->participantData) {
        const auto* info = BotInfo(bot);
        if (!info) continue;
        auto& answered = bot.raceEventBotScoreProgress.totalScoresDistributed;
        for (int i = 0; i < static_cast<int>(info->raceEventBotScoreIntervals.size()); ++i) {
            const auto& interval = info->raceEventBotScoreIntervals[static_cast<std::size_t>(i)];
            auto& d = bot.raceEventBotScoreProgress.GetIntervalData(i);
            const std::int64_t start = interval.startTime.On(now).UnixSeconds();
            const bool isAssignedToday =
                d.lastScoreUpdatedTime != 0 && DateOf(d.lastScoreUpdatedTime) == now.Date();
            // An interval that began at or before the event did is passed over that day: for an
            // event that starts at 10:00, one from 09:00 first counts the next day.
            if (start <= context.data.eventStartTime || context.now <= start || isAssignedToday) {
                continue;
            }
            const std::uint32_t unanswered = playerScore > answered ? playerScore - answered : 0;
            const std::uint32_t score = CalculateScoreToUpdate(*info, unanswered);
            // Only answers to the player are counted; a passive score leaves the count alone.
            // Counting at assignment keeps the next interval from answering the same fuel.
            if (unanswered != 0) answered += score;
            // Stamped with the interval's start, not the present, so the time already gone is paid
            // too: set at 10:30 for a 10:00 start, it owes 15 steps of 2 minutes.
            d.lastScoreUpdatedTime = start;
            bot.lastUpdatedScore = start;
            // The total stays fixed to size the steps while the other value counts down.
            d.scoreToDistribute = d.totalScoreToDistribute = score;
        }
    }
}

void RaceEventBotScoreHandler::CheckAnUpdateScoresForInactiveDays() {
    RaceEventRoundProgress* round = Round();
    if (context.isLiveSession || !round) return;
    const engine::DateTime now = Moment(context.now);
    const std::uint32_t playerScore = PlayerScore();
    for (RaceEventParticipantData& bot : round->participantData) {
        const auto* info = BotInfo(bot);
        if (!info) continue;
        const std::int64_t base =
            bot.lastUpdatedScore != 0 ? bot.lastUpdatedScore : context.data.eventStartTime;
        // Counts midnights passed, not full days: from 23:00 to 01:00 the next day is 25 hours
        // after the first midnight, so 1. On the same day it is 0 and nothing happens.
        const std::int64_t days = (context.now - DateOf(base).UnixSeconds()) / kSecondsPerDay;
        auto& answered = bot.raceEventBotScoreProgress.totalScoresDistributed;
        for (std::int64_t day = 0; day < days; ++day) {
            for (int i = 0; i < static_cast<int>(info->raceEventBotScoreIntervals.size()); ++i) {
                const auto& interval =
                    info->raceEventBotScoreIntervals[static_cast<std::size_t>(i)];
                auto& d = bot.raceEventBotScoreProgress.GetIntervalData(i);
                // Each pass uses today's times, so an interval that has not begun yet today is
                // skipped for all the missed days.
                const std::int64_t start = interval.startTime.On(now).UnixSeconds();
                if (start <= context.data.eventStartTime || start >= context.now) continue;
                // An open score is settled on the first pass, and later passes find 0 here and
                // draw anew: after three days that is one settlement and two fresh scores.
                if (d.totalScoreToDistribute != 0) {
                    // Settled in full: what is left must not be handed out again today.
                    AddScore(bot, d.scoreToDistribute);
                    d.totalScoreToDistribute = 0;
                    d.scoreToDistribute = 0;
                    continue;
                }
                const std::uint32_t unanswered =
                    playerScore > answered ? playerScore - answered : 0;
                const std::uint32_t score = CalculateScoreToUpdate(*info, unanswered);
                if (unanswered != 0) answered += score;
                AddScore(bot, score);
                // Marks the interval as assigned today, so CheckAndSetBotScore adds no second
                // score. A settled one keeps its old stamp and can still get today's.
                d.lastScoreUpdatedTime = start;
                bot.lastUpdatedScore = start;
            }
        }
    }
}

}  // namespace corvane::race
