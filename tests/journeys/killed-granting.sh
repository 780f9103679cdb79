# The game is killed before each file rename of a purchase, of a won level and of the reward that
# its story gives, of a day of the login calendar, of a gift of the player room, of a broken piggy
# bank, of a bought deal, of a milestone of the merge event, of a box of the day's marathon and of
# the community's gems, one launch per rename. Relaunched on the same data, it has paid each exactly
# once, or not at all where the kill came before the payment or the win, and analytics has heard of
# it as often as it was paid.
# slow: some hundred launches of the game.
. "$journeys/../support/kill-each.sh"
printf 'map\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

# A pack of 25 gems: the gems, the count of the pack and the transaction go together.
printf 'map\ntap btnGemStore\ntap gems_25/buyButton\ntap btnPay\nwait 2\nmap\n' >"$scratch/buy"
checkPurchase() {
    local gems='expect record GameData /currency/currencies/0/count'
    local count='record IAPPurchasedData /purchaseCount/gems_25'
    # A paid purchase that is not granted yet stays in the ledger, and the launch before granted it.
    case $(value IAPPurchasedData /purchaseCount/gems_25) in
        null) printf '%s 30\nmap\nexpect not %s 1\nexpect events attribution iap_buy 0\n' "$gems" "$count" ;;
        1) printf '%s 55\nmap\nexpect %s 1\n%s 55\n' "$gems" "$count" "$gems" ;;
        *) printf 'expect %s 1\n' "$count" ;;
    esac
    # Granted at the launch, away from the store, it is told with no place of purchase.
    [ "$(value IAPPurchasedData /purchaseCount/gems_25)" = 1 ] &&
        printf 'expect events attribution iap_buy 1\n'
    true
}
killEach "$scratch/buy" checkPurchase

# Level 4 is won: its coins, the next level and the life back go together. Then its story gives 3
# gems, claimed with the story's progress and granted with the end of the claim.
printf 'map\nplay W1R1 4\nautoplay\nuntil LevelWin 15\nwait 6\ntap btnContinue\nuntil Narrative 30\ntap btnSkip\nuntil Rewards\ntap btnCollect\nwait 3\nmap\n' >"$scratch/win"
checkWin() {
    local level story
    level=$(value GameData /levelProgressData/levelProgressDetailsCollection/0/level)
    story=$(value GameData /levelProgressData/levelProgressDetailsCollection/0/currentNarrativeId)
    echo "expect record GameData /currency/currencies/1/count $([ "$level" = 5 ] && echo 307 || echo 222)"
    [ "$level" = 5 ] && echo "expect record LifeSystem /lifeBalance 5"
    echo "expect record GameData /currency/currencies/0/count $([ "$story" = 5 ] && echo 33 || echo 30)"
    echo "expect record RemainingRewards / []"
}
killEach "$scratch/win" checkWin

# The login calendar moves on to day 1 and credits its coins: the day and its coins go together, or
# the day moved on to is credited by the next visit to the map. The first launch only marks the
# first check; the next one is offered day 1.
printf 'tutorials seen\nmap\nplay W1R1 6\nback\nmap\n' | "$bin/zivoduv-drive" --data "$scratch/daily" - >/dev/null
printf 'map DailyRewards\ntap btnCollect\nwait 3\ntap btnClose\nmap\n' >"$scratch/collect"
rm -rf "$scratch/data" && cp -r "$scratch/daily" "$scratch/data"
coins=$(value GameData /currency/currencies/1/count)
checkDailyReward() {
    echo "expect record GameData /currency/currencies/1/count $((coins + 200))"
    echo "expect record DailyReward /lastRewardDay 0"
    echo 'expect record DailyReward /pendingRewards ""'
}
killEach "$scratch/collect" checkDailyReward "$scratch/daily"

# A purchase in the room has reached a gift, which the room claims as it opens and its popup pays:
# paid once, or still due and paid once when the room opens again.
cat >"$scratch/room" <<'SCRIPT'
tutorials seen
map
play W1R1 10 upgraded
autoplay
map
tap btnPlayerRoom
until PlayerRoomMain 30
tap tab1
tap pin17
until RoomPurchase 5
tap variant2
tap btnBuy
until RoomConversion 5
tap btnConvert
until not RoomConversion 5
tap btnBuy
expect record Room_1 /completedMilestone []
SCRIPT
cp -r "$scratch/fresh" "$scratch/reached"
"$bin/zivoduv-drive" --data "$scratch/reached" "$scratch/room" >/dev/null
printf 'map\ntap btnPlayerRoom\nuntil Rewards 30\nwait 1\ntap btnCollect\nuntil not Rewards 5\nwait 2\n' >"$scratch/gift"
checkGift() {
    local cash='expect record GameData /currency/currencies/2/count'
    if [ "$(value Room_1 /completedMilestone)" = "[2]" ]; then
        # Claimed: the visit to the map after the kill has granted what the popup did not.
        printf 'map\n%s 100\ntap btnPlayerRoom\nuntil PlayerRoomMain 30\nwait 1\nexpect not Rewards\n' "$cash"
    else
        printf 'map\n%s 0\ntap btnPlayerRoom\nuntil Rewards 30\ntap btnCollect\nuntil not Rewards 5\n%s 100\n' "$cash" "$cash"
    fi
}
killEach "$scratch/gift" checkGift "$scratch/reached"

# The piggy bank is broken: its gems and its emptying go together, and a payment that was not
# granted yet is granted by the next launch, once, with the gems that it bought.
printf 'tutorials seen\nmap\nplay W1R1 7\nautoplay\nmap\nplay W1R1 8\nautoplay\nmap\nplay W1R1 9\nautoplay\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/piggy" - >/dev/null
printf 'map\ntap btnPiggyBank\ntap breakButton\ntap btnPay\nwait 3\nmap\n' >"$scratch/break"
rm -rf "$scratch/data" && cp -r "$scratch/piggy" "$scratch/data"
gems=$(value GameData /currency/currencies/0/count)
banked=$(value PiggyBankData /currencyCollected)
checkPiggyBank() {
    local gems_now='expect record GameData /currency/currencies/0/count'
    case $(value PiggyBankData /currencyCollected) in
        0) printf '%s %s\n' "$gems_now" "$((gems + banked))" ;;
        *) printf '%s %s\nexpect record PiggyBankData /currencyCollected %s\n' "$gems_now" "$gems" "$banked" ;;
    esac
}
killEach "$scratch/break" checkPiggyBank "$scratch/piggy"

# A limited deal is bought from its icon: its reward and the mark that it was bought go together,
# and a payment that was not granted yet is granted by the next launch, once.
printf 'tutorials seen\nmap\nplay W1R1 10 upgraded\nautoplay\nmap\n' |
    "$bin/zivoduv-drive" --data "$scratch/deal" - >/dev/null
printf 'map\ntap btnDeal1\nuntil Deal\ntap btnBuy\ntap btnPay\nwait 3\nmap\n' >"$scratch/buyDeal"
rm -rf "$scratch/data" && cp -r "$scratch/deal" "$scratch/data"
dealGems=$(value GameData /currency/currencies/0/count)
checkDeal() {
    local gems_now='expect record GameData /currency/currencies/0/count'
    case $(value OTD-LTD /dealStatus/0/status) in
        # Bought: the visit to the map after the kill grants what the popup did not.
        1) printf 'map\n%s %s\nexpect events cloud iap_purchase 1\n' "$gems_now" "$((dealGems + 100))" ;;
        *) printf '%s %s\nexpect record OTD-LTD /dealStatus/0/status 0\nexpect events cloud iap_purchase 0\n' "$gems_now" "$dealGems" ;;
    esac
}
killEach "$scratch/buyDeal" checkDeal "$scratch/deal"

# A milestone of the merge event is claimed on its hub: its coins and the mark that it was claimed
# go together.
cat >"$scratch/mergeprep" <<'SCRIPT'
tutorials seen
map
play W1R1 11
autoplay
map MergeIconLesson
follow
merge seen
until btnGotIt 20
tap btnGotIt
until btnScrapbook
tap MergeHub/btnClose
until WorldMap 20
SCRIPT
cp -r "$scratch/fresh" "$scratch/merge"
"$bin/zivoduv-drive" --data "$scratch/merge" "$scratch/mergeprep" >/dev/null
printf 'map\ntap btnMergeEvent\nuntil btnScrapbook 20\ntap milestone1/btnClaim\nwait 2\n' >"$scratch/claim"
rm -rf "$scratch/data" && cp -r "$scratch/merge" "$scratch/data"
mergeCoins=$(value GameData /currency/currencies/1/count)
checkMilestone() {
    if [ "$(value MergeEventData /events/0/milestones/0/status)" = 2 ]; then
        echo "expect record GameData /currency/currencies/1/count $((mergeCoins + 200))"
    else
        echo "expect record GameData /currency/currencies/1/count $mergeCoins"
    fi
}
killEach "$scratch/claim" checkMilestone "$scratch/merge"

# The day's marathon has streamed enough for its first box, which the screen claims as it opens:
# the claim and its reward go together, and a reward that was claimed but not granted yet is
# granted by the next visit to the map, once, with the day's own gifts. It streamed an hour before the launches that follow,
# so that its marathon runs for them.
printf 'tutorials seen\nmap\nplay W1R1 8 upgraded\nautoplay\nmap Cookathon\nuntil btnStart 5\ntap btnClose\nuntil not Cookathon 5\nmap\ncookathon seconds 64\n' |
    "$bin/zivoduv-drive" --data "$scratch/cookathon" --now 2027-01-04T11:00:00Z - >/dev/null
printf 'map Cookathon\nuntil Rewards 10\ntap btnCollect\nuntil Cookathon 5\nwait 2\nmap\n' >"$scratch/box"
rm -rf "$scratch/data" && cp -r "$scratch/cookathon" "$scratch/data"
boxBefore=$(value GameData /currency/currencies/1/count)
playedWhole "$scratch/box" "$scratch/cookathon"
boxAfter=$(value GameData /currency/currencies/1/count)
test "$boxAfter" -gt "$boxBefore"
checkBox() {
    echo 'expect record CookathonEventData /milestoneRewardClaimInfo/1 true'
    echo "expect record GameData /currency/currencies/1/count $boxAfter"
    echo 'expect record RemainingRewards / []'
    # The box reached, which the screen told as it opened by itself, is told with its claim.
    echo 'expect events cloud cookathon 1 a_custom_attrib_1 "milestone"'
}
killEach "$scratch/box" checkBox "$scratch/cookathon"

# Back from the community's server by its link, the player is paid its gems once with the mark.
printf 'tutorials seen\nmap\nplay W1R1 7 upgraded\nautoplay\nmap\nrestart\nmap Community\nwait 1\ntap btnJoin\nwait 1.5\ntap btnClose\nuntil not Community 5\nmap\nexpect record GameData /currency/currencies/0/count 80\n' |
    "$bin/zivoduv-drive" --data "$scratch/community" - >/dev/null
printf 'map\nlink https://zivoduv.example/link/Community?from=server\ntap btnSettings\nuntil Settings 5\ntap btnClose\nuntil Rewards 10\ntap btnCollect\nwait 2\nmap\n' >"$scratch/back"
checkCommunity() {
    local gems='expect record GameData /currency/currencies/0/count'
    case $(value CommunityPopup /isRewardClaimed) in
        true) printf '%s 100\nexpect record RemainingRewards / []\n' "$gems" ;;
        *) printf '%s 80\nmap\nlink https://zivoduv.example/link/Community?from=server\ntap btnSettings\nuntil Settings 5\ntap btnClose\nuntil Rewards 10\ntap btnCollect\nwait 2\nmap\n%s 100\n' "$gems" "$gems" ;;
    esac
    printf 'expect events cloud gems_sourced 1 a_custom_attrib_1 "community_reward"\n'
}
killEach "$scratch/back" checkCommunity "$scratch/community"
sayWalked
