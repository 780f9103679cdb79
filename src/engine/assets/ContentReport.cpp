/*
 * Runs the content check and gives the complaints of loaders a place to go. CheckEverything parses
 * the JSON files, loads and checks the data assets, builds the stand-alone templates, compares the
 * template names noted on the way, and then runs the registered rules. Try wraps the steps, so a
 * standard exception ends its own step and the check goes on. Loaders are not handed the report;
 * Complain finds it through the shared runningCheck, unless the thread is holding its complaints
 * back.
 */
#include "engine/assets/ContentReport.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/support/Boundary.h"

namespace corvane::engine {

namespace {

ContentReport* runningCheck = nullptr;
thread_local std::vector<ContentError>* heldComplaints = nullptr;

struct Rule {
    ContentRule::Check check;
    std::vector<std::string> downloads;
    std::source_location where;
};

// A static inside a function, because ContentRule objects are statics of other files and may
// register before a vector at namespace scope here would have been constructed.
std::vector<Rule>& Rules() {
    static std::vector<Rule> rules;
    return rules;
}

/// The downloadable modules that the rule being run by the content check has read.
std::set<std::string, std::less<>>* readByRule = nullptr;

/// Other XML (clips, skeletons) has a second extension, and its own rule.
bool IsTemplateOrScene(std::string_view file) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    // "ui/Pop.xml" has one dot and passes; "ui/Pop.clips.xml" has two and does not.
    const std::string_view name = file.substr(file.rfind('/') + 1);
    return name.ends_with(".scene.xml") || std::ranges::count(name, '.') == 1;
}

}  // namespace

ContentRule::ContentRule(Check check, std::vector<std::string> downloads,
                         std::source_location where) {
    Rules().push_back({check, std::move(downloads), where});
}

std::vector<ContentRule::Check> ContentRule::Of(std::string_view module) {
    std::vector<Check> found;
    for (const Rule& rule : Rules()) {
        if (std::ranges::count(rule.downloads, module) > 0) found.push_back(rule.check);
    }
    return found;
}

// Does nothing unless CheckEverything is running a rule, so content can call it on each read at no
// risk to the game.
void ContentRule::Reading(std::string_view module) {
    if (readByRule) readByRule->emplace(module);
}

template <class Step>
void ContentReport::Try(const ContentPlace& place, Step step) {
    // Stands outside the try, so the place still holds in the handlers: the last one calls Error
    // without a place and relies on it. A ContentError already starts with its place and is added
    // as it is.
    const ReadingContent reading(place);
    try {
        step();
    } catch (const ContentError& error) {
        Add(error.what());
    } catch (const JsonError& error) {
        Error({place.file, static_cast<int>(error.line)}, error.what());
    } catch (const std::exception& error) {
        Error(error.what());
    }
}

ContentReport ContentReport::CheckEverything() {
    ContentReport report;
    runningCheck = &report;
    for (const std::string& file : ContentIndex::EndingWith(".json")) {
        ++report.checkedFiles;
        report.Try({file}, [&] { Json::Parse(ContentIndex::Read(file)); });
    }
    for (std::size_t i = 0; i < AssetCatalog::Count(); ++i) {
        report.Try(AssetCatalog::PlaceOf(i), [&] { AssetCatalog::Load(i)->Check(report); });
    }
    for (const std::string& file : ContentIndex::EndingWith(".xml")) {
        if (!IsTemplateOrScene(file)) continue;
        ++report.checkedFiles;
        report.Try({file}, [&] {
            if (StandsAlone(file))
                DestroyImmediate(BuildTemplate(ExpandTemplateFile(file), &report));
        });
    }
    // Comes after the loading, so that the names which ResolveTemplate noted meanwhile are
    // included.
    report.Try({}, [&] { CheckNamedTemplates(report); });
    for (const Rule& rule : Rules()) {
        // Each rule gets a fresh set. A rule that names "a" and "c" but reads "a" and "b" gets two
        // problems: "b" is read and not named, "c" is named and not read.
        std::set<std::string, std::less<>> read;
        readByRule = &read;
        report.Try({}, [&] { rule.check(report); });
        readByRule = nullptr;
        std::string_view file = rule.where.file_name();
        if (file.starts_with("./")) file.remove_prefix(2);
        const std::string place = Format("{0}:{1}: this rule ", file, rule.where.line());
        for (const std::string& module : read) {
            if (std::ranges::count(rule.downloads, module) == 0) {
                report.Add(place + "reads the module " + module +
                           ", which can be downloaded, and does not name it: its downloads would "
                           "not be held to the rule");
            }
        }
        for (const std::string& module : rule.downloads) {
            if (!read.contains(module))
                report.Add(place + "names the module " + module + " and never reads it");
        }
    }
    runningCheck = nullptr;
    return report;
}

void ContentReport::Error(std::string_view reason) { Add(ContentError(reason).what()); }

void ContentReport::Error(const ContentPlace& place, std::string_view reason) {
    Add(ContentError(place, reason).what());
}

// Equal messages are kept once, in the order in which they were first found.
void ContentReport::Add(std::string problem) {
    if (std::ranges::find(problems, problem) == problems.end())
        problems.push_back(std::move(problem));
}

// Holding comes before a running check, so complaints held back reach the report when the caller
// of Holding passes them on.
void ContentReport::Complain(const ContentError& error) {
    if (heldComplaints) return heldComplaints->push_back(error);
    if (runningCheck) return runningCheck->Add(error.what());
    ReportException("Content", std::make_exception_ptr(error));
}

std::vector<ContentError> ContentReport::Holding(const std::function<void()>& read) {
    std::vector<ContentError> held;
    heldComplaints = &held;
    try {
        read();
    } catch (...) {
        // The pointer leads to a local of this call, so it has to be cleared on both ways out.
        heldComplaints = nullptr;
        throw;
    }
    heldComplaints = nullptr;
    return held;
}

}  // namespace corvane::engine
