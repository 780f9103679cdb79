# Support answers a ticket in the services' own file; the player finds the answer beside the
# ticket, and a ticket still unanswered stays open.
play() { "$bin/zivoduv-drive" --data "$scratch/data" -; }

play <<'SCRIPT'
tutorials seen
map
tap btnSettings
until Settings 5
tap btnFAQ
until CsSdkTicket 5
tap emailField
type ann@example.org
tap messageField
type My coins went missing
tap btnSend
until ticketList/SupportTicketRow 5
tap btnNewTicket
tap messageField
type And a life too
tap btnSend
wait 1
expect text #2
expect text Open
SCRIPT

echo '{"1": "We have put your coins back. Enjoy!"}' >"$scratch/data/services/support-answers.json"
play <<'SCRIPT'
map
tap btnSettings
until Settings 5
tap btnSupport
until CsSdkFaq 5
tap btnMyTickets
until ticketList/SupportTicketRow 5
expect text Support: We have put your coins back. Enjoy!
expect text Answered
expect text Open
wait 0.5
shot support-answered.png
SCRIPT
