/*
 * Collects the start-up steps of the features and runs them in a settled order. Constructing a
 * `GameModule` appends its steps to a shared list, and constructing an `Order` fills the list of
 * names. Statics in different source files are built in no fixed order, so sorting waits until a
 * run or a listing asks for it.
 */
#include "game/persistence/entry/GameModule.h"
#include "engine/support/Seams.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/support/Boundary.h"
#include "game/persistence/Transaction.h"
#include "platform/http/KeptRequest.h"

namespace corvane::persistence {
namespace {

using Steps = GameModule::Steps;

// Built on first use, so a static `GameModule` in another source file can append to it before this
// file's own statics exist.
std::vector<Steps>& AllModules() {
    static std::vector<Steps> modules;
    return modules;
}

std::vector<std::string_view>& StartOrder() {
    static std::vector<std::string_view> names;
    return names;
}

// A name that is not listed gives the size of the list. With three names listed, the second gives
// 1 and an unknown one gives 3.
std::size_t PlaceOf(std::string_view name) {
    return std::ranges::find(StartOrder(), name) - StartOrder().begin();
}

std::vector<Steps>& SortedModules() {
    // Unlisted modules share one place, so the name decides between them, whatever order they were
    // constructed in.
    std::ranges::sort(AllModules(), {}, [](const Steps& module) {
        return std::pair(PlaceOf(module.name), std::string_view(module.name));
    });
    return AllModules();
}

void RunInOrder(void (*Steps::*step)()) {
    for (const Steps& module : SortedModules()) {
        // A module may leave either step null; it is then passed over for that run.
        if (module.*step) engine::Guard(module.name, module.*step);
    }
}

}  // namespace

GameModule::Order::Order(std::initializer_list<std::string_view> names) {
    StartOrder().assign(names);
}

GameModule::GameModule(Steps steps, std::source_location where) {
    // What a late answer brings is saved in one step with striking its call off, so that a kill
    // leaves both or neither, and the call goes again.
    for (const Steps::LateAnswers& late : steps.lateAnswers) {
        platform::Cloud::TakeLateAnswers(late.kind, [kind = late.kind, take = late.take](
                                                        const platform::Cloud::LateAnswer& answer) {
            const Transaction step;
            take(answer);
            platform::KeptRequest::Answered(kind, answer.id);
        });
    }
    AllModules().push_back(steps);
    engine::NoteSeam("GameModule", steps.name, where);
}

void GameModule::RegisterAll() { RunInOrder(&Steps::registerServices); }

void GameModule::ResolveAll() { RunInOrder(&Steps::forceResolve); }

std::vector<std::string_view> GameModule::Names() {
    std::vector<std::string_view> names;
    for (const Steps& module : SortedModules()) names.emplace_back(module.name);
    return names;
}

std::vector<std::string_view> GameModule::Unlisted() {
    auto names = Names();
    std::erase_if(names, [](std::string_view name) { return PlaceOf(name) < StartOrder().size(); });
    return names;
}

}  // namespace corvane::persistence
