# Comparing the parts of a level's end, as `level-end.py` prints them, for the kill sweeps.


def ended(parts, launches=False):
    """The parts that the level's end settles: what play itself counts, before the level ends, may
    stand at any point of the play; with `launches`, a launch more or less is not counted."""
    parts = {k: v for k, v in parts.items() if k not in ("AchievementData", "ClanQuests")}
    for k in parts:
        if k.startswith("told "):
            parts[k] = {e: c for e, c in parts[k].items() if e != "achievement_completed"}
    if launches and parts.get("GameData"):
        parts["GameData"] = dict(parts["GameData"])
        parts["GameData"]["analyticsData"] = {
            k: v for k, v in parts["GameData"]["analyticsData"].items() if k != "sessionCount"}
    return parts


def differences(a, b, path=""):
    """Each path at which `a` and `b` differ, with the value of each there."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            yield from differences(a.get(k), b.get(k), path + "/" + k)
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, path + "/" + str(i))
    elif a != b:
        yield path, a, b
