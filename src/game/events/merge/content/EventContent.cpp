/*
 * Finds events and levels by number and checks that a content document holds together.
 * ContentProblems walks the whole document and gathers its findings instead of stopping at the
 * first, so one run shows them all. It sorts a copy of an event's levels and leaves its input as
 * it was. CheckDocument loads and parses the document, then passes the findings on to the report,
 * and documentRule ties it to the content rules.
 */
#include "game/events/merge/content/EventContent.h"

#include <algorithm>
#include <set>

namespace corvane::merge {

REGISTER(MergeEventConfigAsset);

namespace {

// Cells count from 0, so a board of 5 rows holds rows 0 to 4, and one with no rows or no columns
// holds nothing.
bool Holds(const GridSize& grid, const GridSize& cell) {
    return cell.rows < grid.rows && cell.columns < grid.columns;
}

/// The tokens that winning every level pays at most, before any multiplier.
long long TokensOfAllLevels(const EventMeta& event) {
    long long total = 0;
    for (const Level& level : event.levels.levels) {
        // A level's override counts here: at most 10 customers at the event's 5 tokens and 12 at
        // an overridden 10 give 50 + 120 = 170.
        const auto perCustomer = GetCheckAndValue(event.tokenPerCustomer, level.tokenPerCustomer);
        total += static_cast<long long>(level.customerCount.max) * perCustomer;
    }
    return total;
}

// The onboarding's screen steps that the hub, its info and the book point at.
constexpr int kRootSteps = 5;

}  // namespace

int Level::GetMaxCustomerToServe() {
    // 0 stands for not drawn yet: the first call stores its draw and later calls return it. A copy
    // of the level taken before that call makes a draw of its own.
    if (maxCustomerToServe == 0)
        maxCustomerToServe = static_cast<std::uint8_t>(customerCount.Draw());
    return maxCustomerToServe;
}

void LevelData::Sort() {
    // The flag is copied along with the levels, and levels added once it is set stay where they
    // were put.
    if (isSorted) return;
    // A stable sort keeps levels that share a number in their document order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.levelNo < b.levelNo; });
    isSorted = true;
}

const Level* EventMeta::FindLevel(int levelNo) const {
    // The search goes by number and not by position, so it works before Sort as well. The result
    // points into the vector, so adding, removing or sorting levels can leave it pointing at the
    // wrong place.
    for (const Level& level : levels.levels) {
        if (level.levelNo == levelNo) return &level;
    }
    return nullptr;
}

const EventMeta* EventCoreData::FindEvent(int id) const {
    // The first event with the id wins, which is why ContentProblems reports an id that is used
    // twice.
    for (const EventMeta& event : events) {
        if (event.id == id) return &event;
    }
    return nullptr;
}

std::vector<std::string> ContentProblems(const EventCoreData& data) {
    std::vector<std::string> problems;
    const auto require = [&problems](bool holds, std::string text) {
        if (!holds) problems.push_back(std::move(text));
    };
    require(!data.events.empty(), "no event is defined");
    std::set<int> rootIds;
    for (const RootFtueStep& step : data.rootFtueSteps) rootIds.insert(step.id);
    // Only a missing id is reported; repeated steps and steps beyond these pass.
    for (int id = 1; id <= kRootSteps; ++id) {
        require(rootIds.contains(id), Format("the screens' onboarding lacks step {0}", id));
    }
    const bool hasFirstLevelScript =
        std::ranges::any_of(data.levelFtue, [](const LevelFtueInfo& script) {
            return script.levelNo == 1 && script.isActive && !script.ftueSteps.empty();
        });
    require(hasFirstLevelScript, "no active script for level 1 with steps");
    std::set<int> eventIds;
    for (const EventMeta& event : data.events) {
        const std::string name = Format("event {0}", event.id);
        require(event.id > 0, name + ": ids run from 1 to 255");
        // insert reports false in its second member when the id is already in the set.
        require(eventIds.insert(event.id).second, name + ": the id is used twice");
        require(event.duration > 0, name + ": its duration must be above 0 minutes");
        require(Holds(event.gridSize, event.groceryBasketLocation),
                name + ": the basket lies outside its board");
        // Sort changes its object and the document is const, so a copy is sorted.
        auto levels = event.levels;
        levels.Sort();
        for (std::size_t i = 0; i < levels.levels.size(); ++i) {
            const Level& level = levels.levels[i];
            const std::string where = Format("{0}, level {1}", name, level.levelNo);
            // After sorting, position i must hold level i + 1. Levels 1, 2, 4 fail at the third
            // place, which expects 3, and a repeated number fails in the same way.
            require(level.levelNo == static_cast<int>(i) + 1,
                    Format("{0}: levels run 1 to {1} without gaps", name, levels.levels.size()));
            if (level.gridSize && level.gridSize->shouldOverride) {
                const GridSize& grid = level.gridSize->overrides;
                // An overriding board with 0 rows or 0 columns is exempt from the basket check.
                require(
                    grid.rows == 0 || grid.columns == 0 || Holds(grid, event.groceryBasketLocation),
                    where + ": the basket lies outside its board");
            }
            require(!level.askProbability.empty(), where + ": nothing is asked for");
            require(!level.orderCountProbability.empty(), where + ": no ticket size is given");
            for (const DishProbability& dish : level.askProbability) {
                require(dish.level >= 1, where + ": dishes are counted from level 1");
            }
            require(
                level.customerCount.min >= 1 && level.customerCount.max >= level.customerCount.min,
                where + ": its customer count must be a range from 1");
            // The customer types in force for this level are what need a patience entry, so an
            // override replaces the event's mix here too.
            const auto mix = GetCheckAndValue(event.customerProbability, level.customerProbability);
            for (const CustomerProbability& customer : mix) {
                const bool hasPatience = std::ranges::any_of(
                    level.customerWaitTime,
                    [&](const CustomerWaitTime& wait) { return wait.type == customer.type; });
                require(hasPatience, Format("{0}: no patience for the customer type {1}", where,
                                            EnumName(customer.type)));
            }
            for (const CustomerWaitTime& wait : level.customerWaitTime) {
                require(wait.initialPercentage > 0,
                        Format("{0}: the customer type {1} would arrive with no patience", where,
                               EnumName(wait.type)));
                // Its order shows up to this late: with less patience it could leave unasked.
                require(wait.type != CustomerTypes::Indecisive ||
                            wait.waitTimeRange.min * wait.initialPercentage >
                                kIndecisiveLatestOrderSeconds,
                        Format("{0}: an indecisive customer needs more than {1} s of patience",
                               where, kIndecisiveLatestOrderSeconds));
            }
            for (const OrderCountProbability& size : level.orderCountProbability) {
                // A size of 0 may stay in the list as long as its probability is 0.
                require(size.count >= 1 || size.probability == 0,
                        where + ": an order holds at least one dish");
            }
        }
        require(!levels.levels.empty(), name + ": it has no levels");
        std::set<int> milestoneIds;
        // The highest requirement across milestones and stickers, whatever order they are listed
        // in.
        int top = 0;
        for (const MilestoneReward& milestone : event.rewards.milestones) {
            milestoneIds.insert(milestone.id);
            top = std::max(top, milestone.tokenRequired);
            require(!milestone.rewardGroupId.empty(),
                    Format("{0}: milestone {1} has no reward group", name, milestone.id));
        }
        for (const SpecialReward& sticker : event.rewards.special) {
            top = std::max(top, sticker.tokenRequired);
            require(sticker.id > 0, Format("{0}: sticker ids start at 1", name));
            // The milestone ids are all gathered by now, so the two loops must keep this order.
            require(!milestoneIds.contains(sticker.id),
                    Format("{0}: sticker {1} shares its id with a milestone", name, sticker.id));
        }
        const long long total = TokensOfAllLevels(event);
        // The dearest reward must lie between half of what all levels pay and the whole: with a
        // total of 170, from 85 to 170. Above that it could not be reached by winning each level
        // once.
        require(top <= total && top * 2 >= total,
                Format("{0}: the last reward needs {1} tokens, all levels pay up to {2}", name, top,
                       total));
    }
    return problems;
}

namespace {

// Read through the module as it is served, so that a download on trial is held to it too.
void CheckDocument(ContentReport& report) {
    const auto asset = Resources::Load<persistence::ConfigDataAsset>(kEventDocumentPath);
    report.Require(asset != nullptr, Format("there is no {0}", kEventDocumentPath));
    // The steps below read through the pointer and then the parsed value, so either failure ends
    // the check after its one report.
    if (!asset) return;
    const auto data = TryFromJsonText<EventCoreData>(asset->GetStringData());
    report.Require(data.has_value(), "the event document does not read as events");
    if (!data) return;
    for (const std::string& problem : ContentProblems(*data)) report.Error(problem);
}

const ContentRule documentRule(CheckDocument, {"MergeEvent"});

}  // namespace

}  // namespace corvane::merge
