/*
 * Reads marked-up text into characters and the looks they are drawn in. The parser takes one tag
 * or one stretch of plain text at a time; open tags are kept in a list and replayed over the base
 * style to get the current look. The same function that changes a look also tells whether a tag's
 * name is known, and an unknown tag is shown as it was typed. The look indices always grow
 * together with the characters, one for each.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/support/Strings.h"
#include "engine/text/TextSettings.h"

namespace corvane::engine {

namespace {

constexpr float kLargestSize = 1000;

/// `<name=value key="value">`, as its pairs.
struct Tag {
    // The tag's own name is the first pair: `sprite name="a b"` gives ("sprite", "") and ("name",
    // "a b"), and `size=12` gives ("size", "12"). Keys are lowercased, values are kept as typed.
    explicit Tag(std::string_view text) {
        while (!text.empty()) {
            const std::size_t keyEnd = std::min(text.find_first_of("= "), text.size());
            auto& [key, value] = pairs.emplace_back(ToLower(text.substr(0, keyEnd)), "");
            text.remove_prefix(keyEnd);
            if (text.starts_with('=')) {
                const bool isQuoted = text.starts_with("=\"") || text.starts_with("='");
                const char closer = isQuoted ? text[1] : ' ';
                text.remove_prefix(isQuoted ? 2 : 1);
                value = text.substr(0, text.find(closer));
                // Skips the closer too. If a quote is never closed, the value is all the rest, and
                // the limit keeps the cut within the text.
                text.remove_prefix(std::min(value.size() + 1, text.size()));
            }
            while (text.starts_with(' ')) text.remove_prefix(1);
        }
        // An empty tag still gets a pair, since `Name` and `Value` read the first one unchecked.
        if (pairs.empty()) pairs.emplace_back();
    }

    const std::string& Name() const { return pairs[0].first; }
    const std::string& Value() const { return pairs[0].second; }
    // The first pair is searched as well, so "material" is found both in `<material=gold>` and in
    // `<font=title material=gold>`. Of two equal keys the first wins.
    const std::string* Find(std::string_view key) const {
        const auto found = std::ranges::find(pairs, key, [](auto& pair) { return pair.first; });
        return found == pairs.end() ? nullptr : &found->second;
    }

    std::vector<std::pair<std::string, std::string>> pairs;
};

/// "12", "12px", "0.5em" or "50%".
std::optional<float> ParseLength(std::string_view text, float em) {
    // With an em of 40, "0.5em" and "50%" both give 20. Any other unit counts as pixels. The
    // number ends at the first "e", so "1e3" is read as 1.
    const std::size_t unitAt = std::min(text.find_first_of("ep%"), text.size());
    const auto number = ParseDouble(text.substr(0, unitAt));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    const std::string_view unit = text.substr(unitAt);
    const double length = *number * (unit == "em" ? em : unit == "%" ? em / 100 : 1);
    return static_cast<float>(std::clamp<double>(length, -kLargestSize, kLargestSize));
}

template <class T>
Ref<T> LoadQuietly(const std::string& name) {
    try {
        return name.empty() ? nullptr : Resources::Load<T>(name);
    } catch (const std::runtime_error&) {
        return {};  // an ambiguous name, which a player may have typed
    }
}

Ref<Sprite> PictureOf(const Tag& tag) {
    const std::string* named = tag.Find("name") ? tag.Find("name") : tag.Find("index");
    const std::string& name = named ? *named : tag.Value();
    const std::vector<std::string>& numbered = TextSettings::Get().sprites;
    // A number is a place in the settings' list, and a tag that names nothing means the first one.
    // Anything else is the name of a sprite.
    const std::optional<int> index = name.empty() ? 0 : ParseInt(name);
    if (!index) return LoadQuietly<Sprite>(name);
    return *index >= 0 && *index < std::ssize(numbered) ? LoadQuietly<Sprite>(numbered[*index])
                                                        : nullptr;
}

/// Changes a look as a tag asks; false if it is not a tag that has an end.
bool Apply(const Tag& tag, const TextStyle& style, RichText::Look& look) {
    // A value that cannot be read still counts as a known tag: colour, size and material then stay
    // as they were, and the rise becomes 0.
    const std::string& name = tag.Name();
    if (name == "b") {
        look.isBold = true;
    } else if (name == "u") {
        look.isUnderlined = true;
    } else if (name == "link") {
        look.link = tag.Value();
    } else if (name == "color") {
        look.color = Color::Parse(tag.Value()).value_or(look.color);
    } else if (name == "size") {
        // A signed size is added to the style's size, not to that of an enclosing tag: in a style
        // of 30, "-10" gives 20, and nesting it twice still gives 20.
        const bool isRelative = tag.Value().starts_with('+') || tag.Value().starts_with('-');
        if (const auto size = ParseLength(tag.Value(), style.fontSize)) {
            look.size = std::max(1.f, *size + (isRelative ? style.fontSize : 0));
        }
    } else if (name == "voffset") {
        // Units refer to the size set by the tags opened before this one; a size tag inside it no
        // longer changes the rise.
        look.rise = ParseLength(tag.Value(), look.size).value_or(0);
    } else if (name == "font" || name == "material") {
        if (name == "font") look.font = tag.Value();
        const std::string* material = tag.Find("material");
        if (const auto found = LoadQuietly<TextMaterial>(material ? *material : "")) {
            look.material = found;
        }
    } else {
        return false;
    }
    return true;
}

class Parser {
public:
    explicit Parser(const TextStyle& style) : style(style) {}

    RichText Parse(std::string_view text) {
        while (!text.empty()) {
            const bool mayBeTag = style.isRich && text.starts_with('<');
            // A tag ends at the next bracket of either kind. In "1 < 2 <b>" the first "<" meets
            // another "<" before any ">", so it is plain text.
            const std::size_t end = text.find_first_of("<>", 1);
            if (mayBeTag && end != text.npos && text[end] == '>' && Read(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
                continue;
            }
            // Searching from 1 takes a rejected "<" along as text, so each round uses up at least
            // one byte and the loop ends.
            const std::string_view plain = text.substr(0, text.find('<', 1));
            Append(DecodeUtf8(plain), CurrentLook());
            text.remove_prefix(plain.size());
        }
        return std::move(result);
    }

private:
    // Worked out from the open tags each time, so that they may close in any order.
    RichText::Look CurrentLook() const {
        RichText::Look look{style.font, style.material, style.color, style.fontSize};
        for (const Tag& tag : openTags) Apply(tag, style, look);
        return look;
    }

    bool Read(std::string_view text) {
        const bool isEnd = text.starts_with('/');
        const Tag tag(text.substr(isEnd));
        // For a closing tag this copy only serves to check the name.
        RichText::Look look = CurrentLook();
        if (tag.Name() == "br") {
            Append(U"\n", look);
        } else if (tag.Name() == "sprite") {
            // A picture that is not found adds no character, but its tag is still swallowed.
            look.picture = isEnd ? nullptr : PictureOf(tag);
            if (look.picture) Append({&RichText::kPicture, 1}, look);
        } else if (!Apply(tag, style, look)) {
            return false;
        } else if (!isEnd) {
            openTags.push_back(tag);
        } else {
            // Closes the latest tag of that name, so after two nested sizes the outer one applies
            // again. A closing tag without an opening one is dropped.
            const auto last =
                std::ranges::find(openTags.rbegin(), openTags.rend(), tag.Name(), &Tag::Name);
            if (last != openTags.rend()) openTags.erase(std::prev(last.base()));
        }
        return true;
    }

    void Append(std::u32string_view characters, const RichText::Look& look) {
        // Neighbouring stretches of equal look share one entry, which lets them be shaped as one
        // run, since runs are split by index. Only the last entry is compared: "a<b>c</b>d" stores
        // three looks.
        if (result.looks.empty() || result.looks.back() != look) result.looks.push_back(look);
        result.characters += characters;
        result.lookIndices.resize(result.characters.size(),
                                  static_cast<int>(result.looks.size()) - 1);
    }

    const TextStyle& style;
    std::vector<Tag> openTags;
    RichText result;
};

}  // namespace

RichText RichText::Parse(std::string_view text, const TextStyle& style) {
    return Parser(style).Parse(text);
}

}  // namespace corvane::engine
