# The game is killed before each file rename of a clan quest's claim, and of a skip for gems, one
# launch per rename. Relaunched on the same data, the quest is claimed with its coins (and its gems
# spent) exactly once, or not at all and it can still be claimed; a claim is told once with it.
. "$journeys/../support/kill-each.sh"
sed -n '1,41p' "$journeys/clan-quests.journey" | grep -v '^shot' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
# What the won levels left to pay lands first, so that the coins count only the claim.
printf 'map\nwait 2\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
before=$(value GameData /currency/currencies/1/count)

printf 'map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 1\ntap quest3/actionButton\nuntil btnCollect 10\nwait 1\ntap btnCollect\nwait 2\n' >"$scratch/claim"
coins='expect record GameData /currency/currencies/1/count' told='expect events cloud clan_quest_play'
checkClaim() {
    case $(value ClanQuests /infiniteQuestProgress/2/rewarded) in
        false) printf '%s %s\nexpect record ClanQuests /numberOfQuestsCompleted 0\n%s 0\n' "$coins" "$before" "$told" ;;
        true) printf 'map\n%s %s\nexpect record ClanQuests /numberOfQuestsCompleted 1\n%s 1\n' "$coins" $((before + 200)) "$told" ;;
        *) echo 'the claim left no mark that can be read' ;;
    esac
}

killEach "$scratch/claim" checkClaim

# A skip for gems: the gems, the quest's end and its claim are paid together, or not at all.
printf 'map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 1\ntap quest1/skipIcon\nuntil discardButton\ntap discardButton\nuntil btnCollect 10\nwait 1\ntap btnCollect\nwait 2\n' >"$scratch/skip"
gems='expect record GameData /currency/currencies/0/count'
rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
gemsBefore=$(value GameData /currency/currencies/0/count)
checkSkip() {
    case $(value ClanQuests /infiniteQuestProgress/0/rewarded) in
        false) printf '%s %s\nexpect record Clans /TotalGemsSunkToDiscardQuest 0\n' "$gems" "$gemsBefore" ;;
        true) printf '%s %s\nexpect record Clans /TotalGemsSunkToDiscardQuest 10\n' "$gems" $((gemsBefore - 10)) ;;
        *) echo 'the skip left no mark that can be read' ;;
    esac
}

killEach "$scratch/skip" checkSkip
sayWalked
