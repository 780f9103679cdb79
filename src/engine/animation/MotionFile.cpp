/*
 * Reads clips from an XML file and reports faults with the line they stand on. ReadClip starts
 * from a copy of the clip named by like, if there is one, applies the element's own settings, and
 * has ReadTracks turn the remaining attributes into tracks. Length comes before the tracks,
 * because curves use it to place their keys, and is extended afterwards if the file does not give
 * it.
 */
#include "engine/animation/MotionFile.h"

#include <algorithm>
#include <limits>

namespace corvane::engine {

namespace {

// Stands for the end of a clip whose length is not known yet; ReadClip later cuts it down to the
// length.
constexpr float kAtEnd = std::numeric_limits<float>::infinity();

// Any other attribute of a clip or track element is read as a track, so a new setting has to be
// added here too.
bool IsClipSetting(std::string_view name) {
    constexpr std::string_view kSettings[] = {"name", "like", "length", "loop",  "rate",
                                              "next", "time", "ease",   "target"};
    return std::ranges::find(kSettings, name) != std::end(kSettings);
}

float LastTimeOf(const Clip& clip) {
    float last = 0;
    // Relies on each curve having a key, which Curve's parsing constructor guarantees.
    for (const Track& track : clip.tracks) last = std::max(last, track.curve.Keys().back().time);
    for (const ClipEvent& event : clip.events) {
        if (event.time != kAtEnd) last = std::max(last, event.time);
    }
    return last;
}

}  // namespace

MotionFile::MotionFile(std::string filePath, std::string fileText)
    : path(std::move(filePath)), text(std::move(fileText)) {
    // load_buffer parses a copy, so text keeps its newlines and the offsets still fit it.
    const auto result = document.load_buffer(text.data(), text.size());
    if (!result) {
        throw ContentError({path, ContentIndex::LineAt(text, result.offset)}, result.description());
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        lineEnds.push_back(at);
    }
}

ContentPlace MotionFile::PlaceOf(pugi::xml_node element) const {
    const auto offset = static_cast<std::size_t>(element.offset_debug());
    return {path,
            static_cast<int>(std::ranges::lower_bound(lineEnds, offset) - lineEnds.begin()) + 1};
}

void MotionFile::Fail(pugi::xml_node element, const std::string& reason) const {
    throw ContentError(PlaceOf(element), reason);
}

void MotionFile::AllowOnly(pugi::xml_node element,
                           std::initializer_list<std::string_view> names) const {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (std::ranges::find(names, attribute.name()) != names.end()) continue;
        Fail(element, std::string(element.name()) + " has no \"" + attribute.name() + "\"");
    }
}

Clip MotionFile::ReadClip(pugi::xml_node element, const ClipFinder& findClip) const {
    Clip clip;
    if (const pugi::xml_attribute like = element.attribute("like")) {
        const Clip* model = findClip(like.value());
        if (!model) Fail(element, "No earlier clip is called " + std::string(like.value()));
        clip = *model;
        for (Track& track : clip.tracks) {
            // Inherited tracks that name a target keep it; the others take this clip's.
            if (track.target.empty()) track.target = element.attribute("target").value();
        }
    }
    clip.name = element.attribute("name").value();
    if (clip.name.empty()) Fail(element, "A clip needs a name");
    // Inherited curves are not parsed again, so their keys keep the model's times even if the
    // length changes here.
    clip.length = element.attribute("length").as_float(clip.length);
    clip.loops = element.attribute("loop").as_bool(clip.loops);
    clip.rate = element.attribute("rate").as_float(clip.rate);
    clip.next = element.attribute("next").as_string(clip.next.c_str());
    // Unlike length, loop, rate and next, this is not inherited.
    clip.timeParameter = element.attribute("time").value();

    // The clip element can hold tracks itself, so it is passed as both the track and the clip.
    ReadTracks(element, element, clip);
    for (const pugi::xml_node child : element.children()) {
        const std::string_view tag = child.name();
        if (tag == "Track") {
            ReadTracks(child, element, clip);
        } else if (tag == "Event") {
            AllowOnly(child, {"name", "at"});
            const pugi::xml_attribute at = child.attribute("at");
            const bool isAtEnd = !at || at.value() == std::string_view("end");
            clip.events.push_back(
                {isAtEnd ? kAtEnd : at.as_float(), child.attribute("name").value()});
        } else {
            Fail(child, "A clip holds only Track and Event elements");
        }
    }

    // Keys or events beyond the default or inherited length extend it, but a length that is
    // written stands.
    if (!element.attribute("length")) clip.length = std::max(clip.length, LastTimeOf(clip));
    if (clip.loops && clip.length <= 0) Fail(element, "A looping clip needs a length");
    // Must follow the final length: it places the events marked for the end, and pulls back those
    // beyond it.
    for (ClipEvent& event : clip.events) event.time = std::min(event.time, clip.length);
    // Stable, so events at one time keep the order in which they were written.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
    return clip;
}

void MotionFile::ReadTracks(pugi::xml_node element, pugi::xml_node clipElement, Clip& clip) const {
    const char* clipEase = clipElement.attribute("ease").as_string("InOutSine");
    // The element's own ease comes first, then the clip's, then InOutSine.
    const auto ease = ParseEnum<Ease>(element.attribute("ease").as_string(clipEase));
    if (!ease) Fail(element, "There is no such ease");

    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (IsClipSetting(attribute.name())) continue;
        Track track;
        track.target = element.attribute("target").value();
        track.property = attribute.name();
        // A name that is no channel is taken for a component's field, and is looked up only when
        // the clip is bound.
        track.channel = ParseEnum<Channel>(track.property).value_or(Channel::Field);
        track.place = PlaceOf(element);
        try {
            track.curve = Curve(attribute.value(), clip.length, *ease);
        } catch (const std::invalid_argument& error) {
            Fail(element, track.property + ": " + error.what());
        }
        const bool takesWords = track.channel == Channel::Sprite || track.channel == Channel::Field;
        if (!takesWords && !track.curve.IsNumeric()) {
            Fail(element, track.property + ": a value is not a number");
        }
        // Without times or a length, "1; 2" would put both keys at 0.
        if (track.curve.Keys().size() > 1 && track.curve.Keys().back().time <= 0) {
            Fail(element, track.property + ": give the keys times, or the clip a length");
        }
        // A later track replaces an earlier one for the same target and property, which is how a
        // clip overrides what it got through like.
        std::erase_if(clip.tracks, [&](const Track& inherited) {
            return inherited.target == track.target && inherited.property == track.property;
        });
        clip.tracks.push_back(std::move(track));
    }
}

}  // namespace corvane::engine
