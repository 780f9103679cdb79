/*
 * Converts between JSON and the values behind reflected fields. ReadFields, WriteFields and
 * RemapFields walk a list of fields and hand each address to that field's codec. The codecs call
 * the functions in `detail` for the work that does not depend on the exact type, and a nested
 * object leads back into ReadFields or WriteFields. A value that does not fit is thrown as a
 * ValueError, which picks up the member's name on its way out. The Reader passed along decides
 * whether the looser forms of hand-written content are accepted and where references are looked
 * up.
 */
#include "engine/reflect/Codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentReport.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/ValueError.h"
#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

// The whole text has to be used up: from_chars would read 12 from "12px" and stop, which is
// refused here. An empty text, a leading space or plus sign, and a number too large for the type
// give nothing either.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool isWhole = error == std::errc() && end == text.data() + text.size();
    return isWhole ? std::optional(value) : std::nullopt;
}

/// JSON written inside an XML attribute, where single quotes are handier.
Json ParseEmbedded(std::string text) {
    // Quotes are swapped only if the text has no double quote at all. {'a': 1} becomes valid JSON,
    // while text already written with double quotes keeps its apostrophes.
    if (text.find('"') == std::string::npos) std::ranges::replace(text, '\'', '"');
    const auto json = Json::TryParse(text);
    if (!json) throw ValueError("is not valid JSON");
    return *json;
}

std::vector<std::string> Words(const std::string& text, std::string_view separators) {
    std::vector<std::string> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        // For the last word `end` is npos, so the length runs past the end and substr takes what
        // is left. The next search then starts at npos and finds nothing, which ends the loop.
        words.push_back(text.substr(start, end - start));
        // This matters where the separators are only white space: "a, b" still gives a and b.
        if (words.back().ends_with(',')) words.back().pop_back();
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

/// Numbers given as one number, "1,2", [1,2], or an object with these members.
std::vector<float> ReadNumbers(const Json& json, std::initializer_list<std::string_view> members) {
    std::vector<float> numbers;
    const auto add = [&](const Json& item) { numbers.push_back(float(detail::ReadNumber(item))); };
    if (json.IsString()) {
        for (const std::string& word : Words(json.AsString(), ", ")) add(word);
    } else if (json.IsArray()) {
        std::ranges::for_each(json.Items(), add);
    } else if (json.IsObject()) {
        // A member that is left out counts as 0, so {"x": 3} read for x and y gives 3 and 0.
        // Members with other names are ignored.
        for (const std::string_view name : members) add(json.Contains(name) ? json[name] : Json(0));
    } else {
        add(json);
    }
    // A single number stands for all members: 5 read for four members gives 5, 5, 5, 5. Any other
    // count is returned as it is, and the caller has to check it.
    if (numbers.size() == 1) numbers.resize(members.size(), float(numbers[0]));
    return numbers;
}

Json WriteNumbers(std::initializer_list<std::pair<std::string_view, float>> members) {
    Json json = Json::Object();
    for (const auto& [name, value] : members) json[name] = detail::WriteFloat(value);
    return json;
}

/// Puts the name of the member on whatever goes wrong while it is read.
template <class Read>
void ReadMember(std::string_view name, Read read) {
    // Since reads nest, each level adds its own member to the error as it passes, and the final
    // message can tell where in the data the value sits.
    try {
        read();
    } catch (const ValueError& error) {
        throw ValueError(name, error);
    }
}

}  // namespace

void ReadFields(const FieldList& fields, const Json& json, const Reader& reader) {
    if (reader.isContent && json.IsString()) {
        const Json parsed = ParseEmbedded(json.AsString());
        // If the text holds something other than an object, `json` is still a string and the check
        // below refuses it.
        if (parsed.IsObject()) return ReadFields(fields, parsed, reader);
    }
    if (!json.IsObject()) throw ValueError("should be an object");
    for (const auto& member : json.Members()) {
        const std::string& name = member.first;
        // Names with a leading $ are never matched to fields, not even in content, where any other
        // unknown name is an error.
        if (name.starts_with('$')) continue;
        const Field* field = fields.Find(name);
        // Outside content an unknown member is skipped, so data that holds a field which no longer
        // exists can still be read. In content the error is thrown inside ReadMember, so that it
        // carries the name.
        if (!field && !reader.isContent) continue;
        ReadMember(name, [&] {
            if (!field) throw ValueError("there is no such field");
            field->codec->read(field->address, member.second, reader);
        });
    }
}

Json WriteFields(const FieldList& fields) {
    Json json = Json::Object();
    for (const Field& field : fields) json[field.name] = field.codec->write(field.address);
    return json;
}

void RemapFields(const FieldList& fields, const CloneMap& clones) {
    for (const Field& field : fields) {
        // The entry is null for types that cannot hold references, so there is nothing to do for
        // them.
        if (field.codec->remap) field.codec->remap(field.address, clones);
    }
}

namespace detail {

bool ReadBool(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    // Any number but 0 is true. Texts may be true or false in any case, or 1 or 0; a text such as
    // "yes" is an error.
    if (json.IsNumber()) return json.AsDouble() != 0;
    const std::string text = json.IsString() ? json.AsString() : "";
    if (EqualsIgnoreCase(text, "true") || text == "1") return true;
    if (EqualsIgnoreCase(text, "false") || text == "0") return false;
    throw ValueError("should be true or false");
}

std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max) {
    // A double holds every whole number up to 2^53, about 9.007e15. Below this limit the cast is
    // exact and fits 64 bits, and NaN and infinity fail the comparison.
    constexpr double kLargestExact = 9e15;
    std::optional<std::int64_t> value;
    if (json.IsInteger()) {
        value = json.AsInt64();
    } else if (json.IsString()) {
        value = ParseWhole<std::int64_t>(json.AsString());
    } else if (json.IsNumber() && std::abs(json.AsDouble()) < kLargestExact &&
               std::trunc(json.AsDouble()) == json.AsDouble()) {
        // 3.0 is three; 2.5 is no whole number, and taken as 2 it would be another value.
        value = static_cast<std::int64_t>(json.AsDouble());
    }
    if (!value) throw ValueError("should be a whole number");
    // The caller passes the limits of the field's own type. For an unsigned 8-bit field 300 is an
    // error here, where a plain cast would turn it into 44.
    if (*value < min || *value > max) throw ValueError("is out of range");
    return *value;
}

double ReadNumber(const Json& json) {
    if (json.IsNumber()) return json.AsDouble();
    const auto value = json.IsString() ? ParseWhole<double>(json.AsString()) : std::nullopt;
    // from_chars also accepts "inf" and "nan" as numbers, which is why the result must be checked
    // for being finite.
    if (!value || !std::isfinite(*value)) throw ValueError("should be a number");
    return *value;
}

std::string ReadString(const Json& json) {
    if (json.IsString()) return json.AsString();
    if (json.IsArray() || json.IsObject()) throw ValueError("should be a text");
    // Numbers and booleans are taken as their JSON text, so a name may be written as 5 without
    // quotes.
    return json.Dump();
}

std::int64_t ReadEnum(const Json& json, const EnumTable& table) {
    // Write stores an enum as its number, so a number is taken as the value itself, without a look
    // at the table. Names are what content uses.
    if (!json.IsString()) return ReadInteger(json, INT32_MIN, INT32_MAX);
    if (const auto value = table.Parse(json.AsString())) return *value;
    std::string names;
    for (const auto& entry : table.Entries()) names += " " + entry.name;
    throw ValueError("should be one of" + names);
}

Json WriteFloat(float value) {
    // By way of its shortest digits, so that 0.1f is written as 0.1.
    char digits[32];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // The float nearest to 0.1 would widen to about 0.10000000149; its shortest digits are "0.1",
    // and these parse to the double 0.1. JSON has no form for infinity or NaN, so they become 0.
    return std::isfinite(value) ? ParseWhole<double>({digits, end}).value_or(0.0) : 0.0;
}

void ReadItems(const Json& json, void* list, const Reader& reader,
               void (*add)(void*, const Json&, const Reader&)) {
    if (reader.isContent && json.IsString()) {
        const std::string text = json.AsString();
        // A list in content is either JSON, known by its bracket, or words split at white space.
        // The parsed JSON goes through this function again, and `add` turns each item into the
        // element type.
        if (text.starts_with('[')) return ReadItems(ParseEmbedded(text), list, reader, add);
        for (const std::string& word : Words(text, " \n\t")) add(list, word, reader);
        return;
    }
    if (!json.IsArray()) throw ValueError("should be a list");
    for (const Json& item : json.Items()) add(list, item, reader);
}

void ReadEntries(const Json& json, void* map, const Reader& reader,
                 void (*add)(void*, const Json&, const Json&, const Reader&)) {
    if (reader.isContent && json.IsString() && json.AsString().starts_with('{')) {
        return ReadEntries(ParseEmbedded(json.AsString()), map, reader, add);
    }
    if (!json.IsObject()) throw ValueError("should be an object");
    for (const auto& member : json.Members()) {
        // The key is handed on as a JSON text, so that the key type can read it like any other
        // value: "3" becomes 3 for a map with integer keys.
        ReadMember(member.first, [&] { add(map, member.first, member.second, reader); });
    }
}

// The places are tried in a fixed order: an asset written inline, the type's own loader, the
// scene, then the assets. A name that nothing answers to is an error, whereas null or an empty
// name means no reference.
EngineObject* ReadRef(const Json& json, const RefTarget& target, const Reader& reader) {
    if (json.IsNull()) return nullptr;
    const bool isInline = json.IsObject() || (json.IsString() && json.AsString().starts_with('{'));
    // Where inline assets are not allowed, an object fails in ReadString, and a text starting with
    // a brace is looked up as a name.
    if (isInline && target.canBeAsset && reader.isContent) {
        return AssetCatalog::ReadInline(json.IsObject() ? json : ParseEmbedded(json.AsString()),
                                        target.query);
    }
    const std::string name = ReadString(json);
    if (name.empty()) return nullptr;
    EngineObject* found = target.loadByName ? target.loadByName(name) : nullptr;
    if (!found && target.canBeInScene && reader.scope) {
        found = reader.scope->FindNamed(name, target.query);
    }
    // A type with a loader of its own is not searched for among the assets, even if the loader
    // found nothing.
    if (!found && target.canBeAsset && !target.loadByName) {
        found = Resources::Find(name, target.query);
    }
    if (found) return found;
    throw ValueError("there is no " + ShortTypeName(*target.query.type) + " \"" + name + "\"");
}

// Goes by the field's name, as content gave no value, and answers null where ReadRef would throw.
// A loader decides alone; otherwise the scene comes before the assets. An optional field may still
// be bound by scene or by name, but does not get the last resort of FindOnly.
EngineObject* BindRef(const Field& field, const RefTarget& target, const Reader& reader) {
    if (target.loadByName) return field.isOptional ? nullptr : target.loadByName(field.name);
    if (target.canBeInScene && reader.scope) {
        if (EngineObject* found = reader.scope->FindDefault(field, target.query)) return found;
    }
    if (!target.canBeAsset) return nullptr;
    if (Asset* named = AssetCatalog::FindByFieldName(field.name, target.query)) return named;
    return field.isOptional ? nullptr : Resources::FindOnly(target.query);
}

Json WriteRef(const Tracked* target) {
    // Only assets have a path to be found by again. A null reference and one to a scene object are
    // both written as null.
    const auto* asset = dynamic_cast<const Asset*>(target);
    return asset ? Json(asset->Path()) : Json();
}

EngineObject* CloneOf(Identity original, const CloneMap& clones) {
    const auto found = clones.find(original.Key());
    // Null means that the original was not copied; Remap then leaves the reference as it is.
    return found == clones.end() ? nullptr : found->second;
}

std::string ReadTemplate(const Json& json, TypeQuery query) {
    // Null has to be caught first, because ReadString would turn it into a text and that would be
    // looked up as a name.
    std::string name = json.IsNull() ? "" : ReadString(json);
    if (name.empty()) return name;
    const auto path = ResolveTemplate(name, query);
    if (!path) throw ValueError("there is no template \"" + name + "\"");
    return *path;
}

std::string BindTemplate(const Field& field, TypeQuery query) {
    // A field called `enemy` looks for a template called "Enemy". If that fails, a field that is
    // not optional also tries the short name of the type.
    std::string name(field.name);
    name[0] = static_cast<char>(std::toupper(name[0]));
    auto path = ResolveTemplate(name, query);
    if (!path && !field.isOptional) path = ResolveTemplate(ShortTypeName(*query.type), query);
    return path.value_or("");
}

bool TryRead(std::string_view text, void* value, void (*read)(void*, const Json&, const Reader&)) {
    const auto json = Json::TryParse(text);
    // Null would leave a plain value untouched, so it is reported as nothing read.
    if (!json || json->IsNull()) return false;
    try {
        // The default Reader is neither content nor tied to a scene, so texts with embedded JSON
        // and names of scene objects are not accepted here.
        read(value, *json, Reader{});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <>
void Read<Vec2>(void* value, const Json& json, const Reader&) {
    // These specialisations replace the general Read completely, so each one has to keep its rule
    // for null by itself.
    if (json.IsNull()) return;
    const auto numbers = ReadNumbers(json, {"x", "y"});
    if (numbers.size() != 2) throw ValueError("should be \"x,y\"");
    *static_cast<Vec2*>(value) = {numbers[0], numbers[1]};
}

template <>
Json Write<Vec2>(const void* value) {
    const auto& point = *static_cast<const Vec2*>(value);
    return WriteNumbers({{"x", point.x}, {"y", point.y}});
}

template <>
void Read<Color>(void* value, const Json& json, const Reader&) {
    if (json.IsNull()) return;
    auto& color = *static_cast<Color*>(value);
    // A text is left to Color::Parse and does not pass through ReadNumbers. Lists and objects do,
    // so {"r": 1} gives 0 for the other three, "a" included.
    if (json.IsString()) {
        const auto parsed = Color::Parse(json.AsString());
        if (!parsed) throw ValueError("should be a colour such as #ffcc00 or #00000080");
        color = *parsed;
        return;
    }
    const auto numbers = ReadNumbers(json, {"r", "g", "b", "a"});
    if (numbers.size() != 4) throw ValueError("should be a colour");
    color = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

template <>
Json Write<Color>(const void* value) {
    const auto& color = *static_cast<const Color*>(value);
    return WriteNumbers({{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}});
}

template <>
void Read<Rect>(void* value, const Json& json, const Reader&) {
    if (json.IsNull()) return;
    const auto numbers = ReadNumbers(json, {"x", "y", "width", "height"});
    if (numbers.size() != 4) throw ValueError("should be \"x,y,width,height\"");
    *static_cast<Rect*>(value) = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

template <>
Json Write<Rect>(const void* value) {
    const auto& r = *static_cast<const Rect*>(value);
    return WriteNumbers({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
}

template <>
void Read<Insets>(void* value, const Json& json, const Reader&) {
    if (json.IsNull()) return;
    auto numbers = ReadNumbers(json, {"left", "top", "right", "bottom"});
    // Two numbers are for the sides and for top and bottom: "10,4" becomes left 10, top 4, right
    // 10, bottom 4. One number has already been spread to four by ReadNumbers.
    if (numbers.size() == 2) numbers = {numbers[0], numbers[1], numbers[0], numbers[1]};
    if (numbers.size() != 4)
        throw ValueError("should be \"all\", \"x,y\" or \"left,top,right,bottom\"");
    *static_cast<Insets*>(value) = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

template <>
Json Write<Insets>(const void* value) {
    const auto& i = *static_cast<const Insets*>(value);
    return WriteNumbers(
        {{"left", i.left}, {"top", i.top}, {"right", i.right}, {"bottom", i.bottom}});
}

template <>
void Read<DateTime>(void* value, const Json& json, const Reader&) {
    if (json.IsNull()) return;
    const auto date = DateTime::TryParse(ReadString(json));
    if (!date) throw ValueError("should be a date such as 2027-01-04T12:00:00Z");
    *static_cast<DateTime*>(value) = *date;
}

template <>
Json Write<DateTime>(const void* value) {
    return static_cast<const DateTime*>(value)->ToIso();
}

template <>
void Read<TimeSpan>(void* value, const Json& json, const Reader&) {
    // The value is a count of seconds, fractions included, as a number or a text, and it matches
    // what Write stores.
    if (!json.IsNull()) *static_cast<TimeSpan*>(value) = TimeSpan::FromSeconds(ReadNumber(json));
}

template <>
Json Write<TimeSpan>(const void* value) {
    return static_cast<const TimeSpan*>(value)->TotalSeconds();
}

}  // namespace detail

}  // namespace corvane::engine
