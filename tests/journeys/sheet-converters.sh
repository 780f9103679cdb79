# A designer turns the sheets, exported as CSV, into the files that the game reads: the
# achievements and their segments, the room's tasks and gifts, and a calendar restaurant's waves.
sheets=$journeys/../sheets
generate() { "$bin/zivoduv-generate" "$@"; }
check() { python3 -c "import json, sys; data = json.load(open(sys.argv[1])); assert $2, sys.argv[1]" "$1"; }

generate achievements "$sheets/achievements.csv" -o "$scratch/achievements.json"
check "$scratch/achievements.json" '[len(a["milestones"]) for a in data["achievements"]] == [3, 1]'
check "$scratch/achievements.json" 'data["achievements"][0]["milestones"][2]["MilestoneDescription"] == "Serve \"X\" burgers, fast"'
generate segments "$sheets/segments.csv" -o "$scratch/segments.json"
check "$scratch/segments.json" '[s["AchievementsInThisSegment"] for s in data["segments"]] == [[101, 102], [201]]'
generate room "$sheets/room-gifts.csv" "$sheets/room-tasks.csv" -o "$scratch/room.json"
check "$scratch/room.json" '[t["taskCategory"] for t in data["roomData"][0]["tasks"]] == [2, 1, 1]'
generate calendar "$sheets/calendar" --waves 7 -o "$scratch/calendar.json"
check "$scratch/calendar.json" 'len(data["recommendedUpgrades"]) == 7 and 8 <= data["levelsData"][1]["custCount"] < 12'

# A sheet with a cell that is not of its form writes nothing and says where.
mkdir "$scratch/broken" && cp "$sheets"/calendar/*.csv "$scratch/broken"
sed -i '2s/^10,/ten,/' "$scratch/broken/R1NormalLevel.csv"
if generate calendar "$scratch/broken" -o "$scratch/broken.json" 2>"$scratch/error"; then exit 1; fi
grep -q "R1NormalLevel, row 1, LevelNo" "$scratch/error"
test ! -e "$scratch/broken.json"
