/*
 * Turns the XML of a clip file into a ClipSet and finds clips in it by name. Read goes through the
 * elements twice: first to build clips and transitions in the order written, then to check the
 * names they refer to. A name that the set lacks is looked up in the common set, so reading
 * another set may load that one first.
 */
#include "engine/animation/ClipSet.h"

#include <algorithm>
#include <sstream>

#include "engine/animation/MotionFile.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/FileAssets.h"
#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(ClipSet);

namespace {

constexpr std::string_view kExtension = ".clips.xml";
constexpr std::string_view kCommonName = "ui/Common";

/// Reads `trigger="Open"`, or `when` as "isOn", "!isOn" or "progress < 0.3".
Transition ReadTransition(const MotionFile& file, pugi::xml_node element) {
    using Test = Transition::Test;
    file.AllowOnly(element, {"from", "to", "trigger", "when"});
    Transition transition{element.attribute("from").value(), element.attribute("to").value(),
                          element.attribute("trigger").value()};
    // The test stays Trigger here, and a when beside the trigger is not read.
    if (!transition.parameter.empty()) return transition;

    // Words are split at blanks, so the sign needs a blank on both sides.
    std::istringstream words(element.attribute("when").value());
    std::string sign;
    if (!(words >> transition.parameter)) file.Fail(element, "Give it a trigger or a when");
    if (!(words >> sign)) {
        const bool isNegated = transition.parameter.starts_with('!');
        // Erases one character or none. "!isOn" becomes isOn Equal 0, and plain "isOn" becomes
        // isOn NotEqual 0, as value is still 0.
        transition.parameter.erase(0, isNegated);
        transition.test = isNegated ? Test::Equal : Test::NotEqual;
        return transition;
    }
    const std::map<std::string, Test> tests{
        {"<", Test::Less}, {">", Test::Greater}, {"=", Test::Equal}, {"!=", Test::NotEqual}};
    if (!tests.contains(sign) || !(words >> transition.value)) {
        file.Fail(element, "Write when=\"name < number\", with <, >, = or !=");
    }
    transition.test = tests.at(sign);
    return transition;
}

std::unique_ptr<ClipSet> Read(const std::string& path, std::string text) {
    const MotionFile file(path, std::move(text));
    auto set = std::make_unique<ClipSet>();
    // The common set must not ask for itself while it is being read, or loading it would recurse.
    const bool isCommon = path == std::string(kCommonName).append(kExtension);
    const auto find = [&](std::string_view name) {
        const Clip* own = set->Find(name);
        return own || isCommon ? own : ClipSet::Common()->Find(name);
    };

    for (const pugi::xml_node element : file.Root().children()) {
        if (element.name() == std::string_view("Transition")) {
            set->transitions.push_back(ReadTransition(file, element));
        } else if (element.name() == std::string_view("Clip")) {
            // Only clips above this one are in the set yet, so like cannot name a later clip of
            // the same file.
            Clip clip = file.ReadClip(element, find);
            // Looks in this set alone, so a file may define its own clip under a common clip's
            // name; find then prefers it.
            if (set->Find(clip.name)) file.Fail(element, "Two clips are called " + clip.name);
            set->clips.push_back(std::move(clip));
        } else {
            file.Fail(element, "Expected Clip or Transition");
        }
    }
    // A second pass, so that these names may refer to clips further down.
    for (const pugi::xml_node element : file.Root().children()) {
        for (const char* attribute : {"next", "from", "to"}) {
            const std::string name = element.attribute(attribute).value();
            if (!name.empty() && !find(name)) file.Fail(element, "There is no clip " + name);
        }
    }
    return set;
}

FileAssets<ClipSet> files(kExtension, Read);
const ContentRule rule([](ContentReport&) { files.CheckAll(); });

}  // namespace

bool Transition::Holds(float parameterValue) const {
    switch (test) {
        case Test::Less: return parameterValue < value;
        case Test::Greater: return parameterValue > value;
        case Test::Equal: return parameterValue == value;
        case Test::NotEqual: return parameterValue != value;
        // No value makes a trigger hold; whoever fires it has to match it by name.
        case Test::Trigger: return false;
    }
    return false;
}

Ref<ClipSet> ClipSet::LoadByName(std::string_view name) { return files.Load(name); }

Ref<ClipSet> ClipSet::Parse(std::string_view xml) {
    // "text" takes the place of the path in error messages.
    return Resources::Adopt("", Read("text", std::string(xml)));
}

Ref<ClipSet> ClipSet::Common() {
    static Ref<ClipSet> common;
    // Loaded on first use, and again if the reference has become empty.
    if (!common) common = LoadByName(kCommonName);
    return common;
}

const Clip* ClipSet::Find(std::string_view clipName) const {
    const auto found = std::ranges::find(clips, clipName, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

}  // namespace corvane::engine
