/*
 * Turns score text into notes timed in seconds. ReadScores gives each heading its own ScoreReader
 * and passes it the lines that follow. Read only stores phrases, parts and chords; the notes arise
 * in PlaySection, which runs when the next section begins or in Finish. A section therefore sounds
 * with the parts as they stand at its end, and parts carry over into later sections until a new
 * line replaces their steps. Phrases are written out as a line is read, so they have to be defined
 * before use.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "Harmony.h"
#include "Instruments.h"

namespace corvane::bake {

namespace {

using Words = std::vector<std::string>;
using Settings = std::map<std::string, float>;

// In beats. Starts and lengths are sums of floats, so thirds and the like miss whole beats by a
// little.
constexpr float kSlack = 0.01f;
constexpr float kAccent = 1.35f;
constexpr float kGhost = 0.5f;

// Empty words are dropped, so several spaces count as one. The result can be empty, which is why
// callers fetch the first word with at(), which throws.
Words Split(const std::string& text, char separator = ' ') {
    Words words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

/// Reads "name=value" words into settings that already have those names. A value is a number, a
/// fraction or a note; a bare name sets 1.
void ReadSettings(const Words& words, std::size_t first, Settings& settings) {
    for (std::size_t i = first; i < words.size(); ++i) {
        const Words pair = Split(words[i], '=');
        if (!settings.contains(pair.at(0))) throw std::runtime_error("Unknown setting " + words[i]);
        const Words value = Split(pair.size() > 1 ? pair[1] : "1", '/');
        float& setting = settings[pair[0]];
        // An upper-case first letter marks a note name. Otherwise "1/3" is read as 1 and divided
        // by 3 below. Settings not named in the line keep their earlier value.
        setting = std::isupper(value.at(0)[0]) ? PitchOf(value[0]) : std::stof(value[0]);
        if (value.size() > 1) setting /= std::stof(value[1]);
    }
}

/// What one instrument plays, until it is given something else. Times are in beats.
struct Part {
    struct Step {
        float start;
        float length;
        std::string word;
    };

    const Instrument* instrument = nullptr;
    // "step" and "at" are in beats, but "strum" is in seconds, as it is added to a note's start
    // after the conversion. "hold" is the share of its step for which a note lasts.
    Settings settings{{"step", 0.5f}, {"gain", 1},  {"pan", 0},  {"at", 0},
                      {"around", 60}, {"shift", 0}, {"hold", 1}, {"strum", 0}};
    std::vector<Step> steps;
    float length = 0;
};

/// Reads the lines of one sound or tune.
class ScoreReader {
public:
    explicit ScoreReader(const Words& heading) {
        score.name = heading.at(1);
        score.isTune = heading[0] == "tune";
        ReadSettings(heading, 2, settings);
        // SecondsAt divides by the tempo.
        if (Setting("tempo") <= 0) throw std::runtime_error("The tempo must be above 0");
    }

    void Read(const std::string& line) {
        const std::size_t colon = line.find(':');
        const Words head = Split(line.substr(0, colon));
        // Tested before the colon, because a section line needs none.
        if (head.at(0) == "section") return BeginSection(head);
        if (colon == line.npos) throw std::runtime_error("Expected \"instrument: notes\"");
        const Words words = Expand(Split(line.substr(colon + 1)));
        if (head[0].starts_with('$')) {
            Words& phrase = phrases[head[0]];
            // Appending lets a long phrase run over several lines, whereas a second line for a
            // part replaces its steps.
            phrase.insert(phrase.end(), words.begin(), words.end());
            return;
        }
        Part& part = parts[head[0]];
        // Digits only tell parts apart: "bass1" and "bass2" are two parts that both play "bass".
        part.instrument = &InstrumentNamed(head[0].substr(0, head[0].find_first_of("0123456789")));
        // Comes before the steps, whose lengths depend on the "step" setting.
        ReadSettings(head, 1, part.settings);
        ReadSteps(words, part);
    }

    Score Finish(std::string text) {
        PlaySection();
        if (score.notes.empty()) throw std::runtime_error(score.name + " has no notes");
        score.text = std::move(text);
        // PlaySection has moved this to the end of the last section, so it is now the whole length
        // in beats.
        score.length = SecondsAt(sectionStart);
        score.level = Setting("level");
        score.room = Setting("room");
        score.loops = Setting("loop") != 0;
        return std::move(score);
    }

private:
    float Setting(const std::string& name) const { return settings.at(name); }

    /// Writes out "$phrase" and "word*3".
    Words Expand(const Words& words) const {
        Words expanded;
        for (const std::string& word : words) {
            const Words pieces = Split(word, '*');
            const bool isPhrase = word.starts_with('$');
            if (isPhrase && !phrases.contains(pieces[0]))
                throw std::runtime_error("Unknown " + word);
            // A stored phrase was itself written out when it was read, so one level of replacement
            // is enough.
            const Words once = isPhrase ? phrases.at(pieces[0]) : Words{pieces.at(0)};
            for (int i = pieces.size() > 1 ? std::stoi(pieces[1]) : 1; i > 0; --i) {
                expanded.insert(expanded.end(), once.begin(), once.end());
            }
        }
        return expanded;
    }

    void ReadSteps(const Words& words, Part& part) const {
        part.steps.clear();
        part.length = 0;
        bool isSounding = false;
        for (const std::string& word : words) {
            if (word == "|") {
                // The remainder is the distance to the nearest bar line, on either side: with 4
                // beats, a length of 7.5 gives -0.5 and is reported as bar 2.
                if (std::abs(std::remainder(part.length, Setting("beats"))) < kSlack) continue;
                const int bar = static_cast<int>(std::round(part.length / Setting("beats")));
                throw std::runtime_error("Bar " + std::to_string(bar) + " is too short or long");
            }
            const Words shares = Split(word, ',');
            // Shares split one step evenly: with a step of 0.5, "C4,E4" gives two notes of 0.25.
            const float length = part.settings.at("step") / static_cast<float>(shares.size());
            for (const std::string& share : shares) {
                // A "-" prolongs the last note, but after a rest or at the beginning it is more
                // rest. With a step of 0.5, "C4 - . -" gives one note of 1 beat in a part of 2.
                if (share == "-" && isSounding) part.steps.back().length += length;
                if (share != "-") isSounding = share != ".";
                if (share != "-" && isSounding) part.steps.push_back({part.length, length, share});
                part.length += length;
            }
        }
    }

    void BeginSection(const Words& head) {
        // The old section has to sound before its chords are replaced. Before the first section
        // there are no bars, so parts read by then wait and play in it.
        if (!bars.empty()) PlaySection();
        bars.clear();
        for (const std::string& bar : Expand({head.begin() + 1, head.end()})) {
            bars.emplace_back();
            for (const std::string& symbol : Split(bar, ',')) bars.back().emplace_back(symbol);
        }
    }

    /// In a section each part repeats to its end; with no section each is played once.
    void PlaySection() {
        const float sectionLength = static_cast<float>(bars.size()) * Setting("beats");
        float length = sectionLength;
        for (const auto& [name, part] : parts) {
            // A part without length would never advance the loop below.
            if (part.length <= 0) continue;
            const float at = part.settings.at("at");
            const float end = bars.empty() ? at + part.length : sectionLength;
            length = std::max(length, end);
            for (float from = at; from < end - kSlack; from += part.length) {
                for (const Part::Step& step : part.steps) {
                    // The last repeat is cut by where its steps start: a part of 3 beats in a
                    // section of 16 begins again at 15 and plays only the steps before 16. A step
                    // that has begun keeps its full length.
                    if (from + step.start < end - kSlack / 10) Play(part, step, from + step.start);
                }
            }
        }
        sectionStart += length;
    }

    void Play(const Part& part, const Part::Step& step, float beat) {
        std::string word = step.word;
        Note note{.instrument = part.instrument, .start = SecondsAt(sectionStart + beat)};
        // Converting both ends lets swing change the length as well as the start.
        note.length =
            (SecondsAt(sectionStart + beat + step.length) - note.start) * part.settings.at("hold");
        note.gain = part.settings.at("gain") * (word.ends_with('!')   ? kAccent
                                                : word.ends_with('?') ? kGhost
                                                                      : 1);
        note.pan = part.settings.at("pan");
        if (word.ends_with('!') || word.ends_with('?')) word.pop_back();

        const Words slide = Split(word, '>');
        const std::vector<int> pitches = PitchesOf(slide.at(0), part, beat);
        // The first pitches set the slide, and the whole chord moves by it: "C4>E4" bends by 4
        // semitones.
        const int bend = slide.size() > 1 ? PitchesOf(slide[1], part, beat)[0] - pitches[0] : 0;
        // Keeps a chord about as strong as a single note: three pitches get 0.58 of the gain each.
        note.gain /= std::sqrt(static_cast<float>(pitches.size()));
        for (const int pitch : pitches) {
            note.pitch = static_cast<float>(pitch) + part.settings.at("shift");
            note.endPitch = note.pitch + static_cast<float>(bend);
            score.notes.push_back(note);
            note.start += part.settings.at("strum");
        }
    }

    std::vector<int> PitchesOf(const std::string& word, const Part& part, float beat) const {
        const int around = static_cast<int>(part.settings.at("around"));
        if (word == "x") return {around};
        if (word == "c") return ChordAt(beat).Voicing(around);
        std::vector<int> pitches;
        for (const std::string& name : Split(word, '+')) {
            const bool isBelow = name.starts_with('_');
            // A digit picks a tone of the current chord, and a leading "_" puts it an octave
            // lower. As a number, isBelow is 1 or 0, so it both skips the sign and scales the 12.
            pitches.push_back(isBelow || std::isdigit(name[0])
                                  ? ChordAt(beat).Tone(std::stoi(name.substr(isBelow)), around) -
                                        12 * isBelow
                                  : PitchOf(name));
        }
        if (pitches.empty()) throw std::runtime_error("\"" + word + "\" is not a note");
        return pitches;
    }

    const Chord& ChordAt(float beat) const {
        if (bars.empty()) throw std::runtime_error("Chord steps need a section");
        // The nudge gives a beat that rounding left just short of a change the new chord. With 4
        // beats and two chords in a bar, beat 6 gives about 1.5: the second bar's second chord.
        const float place = (beat + kSlack / 10) / Setting("beats");
        const std::vector<Chord>& bar = bars.at(static_cast<std::size_t>(place));
        return bar.at(
            static_cast<std::size_t>(std::fmod(place, 1.f) * static_cast<float>(bar.size())));
    }

    /// Swing stretches the first half of each beat at the cost of the second.
    float SecondsAt(float beat) const {
        // The lag is 0 on whole beats and greatest halfway, so the tempo holds. A swing of 1/3
        // moves the half beat to 0.67, as in triplets; a swing of 1 would leave the second half no
        // time.
        const float lag = Setting("swing") * (0.5f - std::abs(beat - std::floor(beat) - 0.5f));
        return (beat + lag) * 60 / Setting("tempo");
    }

    Score score;
    Settings settings{{"tempo", 60}, {"beats", 4}, {"swing", 0},
                      {"level", 1},  {"room", 0},  {"loop", 0}};
    std::map<std::string, Words> phrases;
    std::map<std::string, Part> parts;
    std::vector<std::vector<Chord>> bars;
    float sectionStart = 0;
};

}  // namespace

std::vector<Score> ReadScores(const Path& file, const std::string& text) {
    std::vector<Score> scores;
    std::optional<ScoreReader> reader;
    std::string source;
    std::istringstream lines(text);
    int number = 0;
    try {
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const Words words = Split(line);
            // Skipped lines never reach the score's text.
            if (words.empty() || words[0].starts_with('#')) continue;
            if (words[0] == "sound" || words[0] == "tune") {
                // Faults found only in Finish are reported at the line read last, here the next
                // heading.
                if (reader) scores.push_back(reader->Finish(std::exchange(source, "")));
                reader.emplace(words);
            } else if (reader) {
                reader->Read(line);
            } else {
                throw std::runtime_error("Begin with \"sound NAME\" or \"tune NAME\"");
            }
            source += line + '\n';
        }
        if (reader) scores.push_back(reader->Finish(source));
    } catch (const std::exception& error) {
        throw ContentError(file, number, error.what());
    }
    return scores;
}

}  // namespace corvane::bake
