# A privacy policy of the operator's opens in the browser; one that cannot be opened says so.
mkdir -p "$scratch/data"
echo '{"PrivacyPolicyUrl": "https://zivoduv.example/privacy", "TermsOfServiceUrl": "file:///etc/passwd"}' \
    >"$scratch/data/settings.json"
"$bin/zivoduv-drive" --data "$scratch/data" - <<'SCRIPT'
map
tap btnSettings
tap btnPrivacy
tap btnPrivacyPolicy
expect link https://zivoduv.example/privacy
expect not PolicyPage
tap btnTermsOfService
until btnOk
expect text This page could not be opened.
wait 0.5
shot policy-link-failed.png
SCRIPT
