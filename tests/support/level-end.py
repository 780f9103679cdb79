# The parts of a level's end, as the records and the analytics logs of a data folder hold them:
# `level-end.py DATA RECORDS.jsonl` prints one JSON object. The records come from the driver, one a
# line, in the order of `records` below.
import collections, glob, json, os, sys

records = ["GameData", "SubscribersData", "PiggyBankData", "BattlePassData", "CookathonEventData",
           "StrekEventData", "RaceEvent", "LEVEL_LOSE_COUNTER", "KVRData", "WonLevelMark",
           "AchievementData", "ClanQuests", "LifeSystem", "AdsCacheData"]
# What the events of a level's end tell; launches, screens and taps are not counted.
told = {"level_complete", "level_complete_currency", "level_complete_faults", "subscribers_earned",
        "coin_sourced", "battle_pass", "currency_source", "LevelComplete", "CoinSourced",
        "progression", "resource", "reward_received", "achievement_completed", "kvr_wave",
        "restaurant_unlock",
        "wave_complete", "wave_resume", "KVRLevelComplete", "day_event_end",
        # a video that plays a level on
        "ad_waswatched", "ad_rewarded", "Ad_Watched", "ad_watch ", "level_extend",
        # the attribution service's conversions
        "level_10_complete", "w1r1_complete", "w1r2_complete", "w1r3_complete", "w2r1_complete",
        "w2r2_complete", "w2r3_complete"}
money = {"coin_sourced", "gems_sourced", "cash_sourced", "currency_source"}
# Achievements that count the time spent, which goes on whatever is paid.
timed = {112, 212}


def clean(value, drop=lambda k: k in ("lastModifiedTime", "timesSaved")):
    if isinstance(value, dict):
        return {k: clean(v, drop) for k, v in value.items() if not drop(k)}
    if isinstance(value, list):
        return [clean(v, drop) for v in value]
    return value


data, dump = sys.argv[1], sys.argv[2]
parts = {}
with open(dump) as lines:
    for name, line in zip(records, lines):
        parts[name] = clean(json.loads(line)) if line.strip() else None
# The lives as the level left them; their clock runs on whatever is paid.
if parts.get("LifeSystem"):
    parts["LifeSystem"] = {"lifeBalance": parts["LifeSystem"].get("lifeBalance")}
# The videos watched and the wins that space the offer to double a win's coins and the
# interstitials, without the times of their clocks.
if parts.get("AdsCacheData"):
    parts["AdsCacheData"] = clean(parts["AdsCacheData"], lambda k: "Time" in k)
achievements = (parts.get("AchievementData") or {}).get("ProgressionJson", {})
achievements["achivements"] = [a for a in achievements.get("achivements", [])
                               if a.get("achievementID") not in timed]
for log in sorted(glob.glob(os.path.join(data, "analytics", "*.jsonl"))):
    counts = collections.Counter()
    gift = []
    with open(log) as lines:
        for line in lines:
            if not line.strip():
                continue
            entry = json.loads(line)
            if entry["event"] in told:
                counts[entry["event"]] += 1
            # What the calendar day's gift tells of its money, whole but for when it was written.
            if entry["event"] in money and "kvr_day_reward" in entry["values"].values():
                gift.append(json.dumps([entry["event"], entry["values"]], sort_keys=True))
    parts["told " + os.path.basename(log)] = dict(sorted(counts.items()))
    if gift:
        parts["gift " + os.path.basename(log)] = sorted(gift)
print(json.dumps(parts, sort_keys=True))
