# A piggy bank being broken keeps its reward for the player whatever comes over it. A store opened
# by a link as the payment is answered does not take the bank's purchase for its own, and once it
# is closed the bank's reward shows; the back key during the break leaves the bank to hand over to
# its reward. Either way the gems are paid once.
full="tutorials seen
map"
for level in 7 8 9 10 11; do
    full+="
play W1R1 $level upgraded
autoplay
map"
done
full+="
skip 133200
map
tap btnPiggyBank
until PiggyBank
wait 1
tap breakButton
until btnPay 5
tap btnPay"
reward="until DynamicReward 5
tap btnCollect
until not DynamicReward 5
expect record PiggyBankData /currencyCollected 0
expect record IAPPurchasedData /purchaseCount/piggy_nonpayer_discount 1"

"$bin/zivoduv-drive" --data "$scratch/store" - <<<"$full
wait 0.3
deep link store
until Store 5
wait 1.5
expect not text Purchase Successful!
tap btnClose
until not Store 5
$reward"

"$bin/zivoduv-drive" --data "$scratch/back" - <<<"$full
wait 0.6
back
wait 0.6
back
$reward"
