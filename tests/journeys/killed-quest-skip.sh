# The game is killed before each file rename of a clan quest skipped for gems, one launch per
# rename. The quest's claim is a grant made inside the skip's, so it reaches the disk only with the
# skip. Relaunched on the same data, the quest's coins are paid once or not at all, and the rewards
# popup came before the kill only for a claim that is paid: at each later rename it is shown as
# soon as it is paid, or a little after, once the skip's own files are written, never before.
# slow: some fifty launches of the game.
. "$journeys/../support/kill-each.sh"
sed -n '1,41p' "$journeys/clan-quests.journey" | grep -v '^shot' |
    "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null
printf 'map\nwait 2\n' | "$bin/zivoduv-drive" --data "$scratch/fresh" - >/dev/null

printf 'map\ntap btnClans\nuntil Clans 10\nwait 1\ntap tabQuests\nwait 1\n%s\n' \
    'tap quest1/skipIcon
until discardButton
tap discardButton
until btnCollect 10
wait 1
tap btnCollect
wait 2' >"$scratch/skip"
coins() { value GameData /currency/currencies/1/count; }
shownIn() { grep -c 'Enter state: Rewards' "$1" || true; }

rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
before=$(coins)
{ cat "$scratch/skip" && printf 'restart\nmap\nwait 4\n'; } | ZIVODUV_LOGLEVEL=debug drive >/dev/null 2>"$scratch/log"
won=$(($(coins) - before))
[ "$won" -gt 0 ] && [ "$(shownIn "$scratch/log")" = 1 ] ||
    { echo "unkilled, the skip paid $won coins and showed the popup $(shownIn "$scratch/log") times"; exit 1; }

# One letter a kill: n neither paid nor shown, p paid but not yet shown, s paid and shown, and x
# shown but never paid.
walk=""
renames=$(renamesOf "$scratch/skip" "$scratch/fresh")
for n in $(seq 1 "$renames"); do
    rm -rf "$scratch/data" && cp -r "$scratch/fresh" "$scratch/data"
    ZIVODUV_LOGLEVEL=debug strace -f -qq -o /dev/null -e trace=rename \
        -e inject=rename:signal=KILL:when=$n "$bin/zivoduv-drive" --data "$scratch/data" \
        "$scratch/skip" >/dev/null 2>"$scratch/log" || true
    shown=$(shownIn "$scratch/log")
    printf 'map\nwait 4\n' | drive >/dev/null 2>&1 || { echo "no launch after the kill at rename $n"; exit 1; }
    case $(($(coins) - before)):$shown in
        0:0) walk+=n ;;
        "$won":0) walk+=p ;;
        "$won":1) walk+=s ;;
        0:*) walk+=x ;;
        *) echo "killed before rename $n: $(($(coins) - before)) coins paid, not 0 or $won"; exit 1 ;;
    esac
    walked 'renames killed' 1 'rename killed'
done
echo "$renames kills: $walk"
[[ $walk =~ ^n+p*s+$ ]] || { echo "the popup and the claim are not in step: $walk"; exit 1; }
test ! -e "$scratch/data/infos.damaged"
sayWalked
