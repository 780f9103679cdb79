/*
 * Reads, holds, changes and writes JSON values. Parse lets the library's event parser drive a
 * JsonBuilder, which keeps the open containers on a stack and puts each finished value into the
 * one above it. Dump walks the tree recursively through Write. Building by Push or by name turns a
 * null into the container needed, while the const lookups never change a value.
 */
#include "engine/support/Json.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/support/Strings.h"

namespace corvane::engine {

/// Builds a value from the parser's events.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonBuilder(std::string_view source) : source(source) {}

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override {
        // Integers are held as signed 64-bit numbers, so a larger one becomes a double and may
        // lose its last digits.
        return value > INT64_MAX ? Add(static_cast<double>(value)) : Add(value);
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // A name given twice keeps its first place and its last value. Most objects are small, and
    // are searched in place; a large one keeps an index of its names.
    bool key(std::string& name) override {
        // The parser reports a name before its value, so this only reserves a null member and
        // remembers its position for Add.
        Level& level = open.back();
        auto& members = level.value.members;
        if (members.size() < kSearchedInPlace) {
            const auto found = std::ranges::find(members, name, &Json::Member::first);
            level.current = static_cast<std::size_t>(found - members.begin());
            if (found == members.end()) members.emplace_back(std::move(name), Json());
            return true;
        }
        // The index is built once, when a name arrives with 32 members already there, and from
        // then on grows with each new name.
        if (level.places.empty()) {
            for (std::size_t at = 0; at < members.size(); ++at)
                level.places.emplace(members[at].first, at);
        }
        // The name is copied into the index here, which leaves it free to be moved into the member
        // below.
        const auto [place, isNew] = level.places.try_emplace(name, members.size());
        if (isNew) members.emplace_back(std::move(name), Json());
        level.current = place->second;
        return true;
    }

    bool parse_error(std::size_t offset, const std::string&,
                     const nlohmann::detail::exception& error) override {
        const std::string_view message = error.what();
        // The library puts its own error code and position before the first colon and space; only
        // the reason after them is kept.
        const std::size_t colon = message.find(": ");
        const std::string reason(colon == message.npos ? message : message.substr(colon + 2));
        // The offset counts the offending character too, so one is taken off to count only the
        // line breaks before it. An offset of 0 must not wrap round.
        const auto lines = std::ranges::count(source.substr(0, offset ? offset - 1 : 0), '\n');
        throw JsonError(reason, static_cast<int>(lines) + 1);
    }

    Json result;

private:
    // This also bounds the recursion of Write and of comparisons for parsed values: 200 nested
    // arrays pass, and the next one throws.
    static constexpr std::size_t kDeepest = 200;
    static constexpr std::size_t kSearchedInPlace = 32;

    struct Level {
        Json value;
        std::unordered_map<std::string, std::size_t> places;
        // Position of the member that waits for its value. It outlasts any nested container, as
        // that has a level of its own.
        std::size_t current = 0;
    };

    // With no container open, the value is the whole document. In an object it replaces the null
    // that key reserved, or the earlier value of a repeated name.
    bool Add(Json value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (Level& level = open.back(); level.value.IsArray()) {
            level.value.Push(std::move(value));
        } else {
            level.value.members[level.current].second = std::move(value);
        }
        return true;
    }
    bool Open(Json value) {
        if (open.size() >= kDeepest) throw JsonError("values are nested too deeply", 1);
        open.push_back({std::move(value), {}});
        return true;
    }
    bool Close() {
        // The value is taken out before its level is popped, so that Add finds the parent on top.
        Json value = std::move(open.back().value);
        open.pop_back();
        return Add(std::move(value));
    }

    std::string_view source;
    std::vector<Level> open;
};

namespace {

std::string Spell(const nlohmann::json& scalar) {
    // Text outside ASCII is written as it is, and bytes that are not valid UTF-8 are replaced
    // instead of making the library throw.
    return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// Appends a string as the library would spell it: most need no escape, and are copied as they
/// are, which makes records with many short texts several times quicker to write.
void AppendString(std::string& out, const std::string& text) {
    const bool isPlain = std::ranges::all_of(
        text, [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
    if (!isPlain) {
        out += Spell(text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
// A bool lives in the integer field as 0 or 1, where AsBool and the comparison read it.
Json::Json(bool value) : kind(Kind::Bool), integer(value) {}
Json::Json(double value) : kind(Kind::Real), real(value) {}
Json::Json(std::string value) : kind(Kind::String), text(std::move(value)) {}
Json::Json(std::string_view value) : kind(Kind::String), text(value) {}
Json::Json(const char* value) : kind(Kind::String), text(value) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Taking the value by copy or move first lets a value be replaced by one of its own children,
// which would otherwise be destroyed while it is read.
Json& Json::operator=(Json other) noexcept {
    kind = other.kind;
    integer = other.integer;
    real = other.real;
    text = std::move(other.text);
    items = std::move(other.items);
    members = std::move(other.members);
    return *this;
}

// Repeated names are not merged here; Find then returns the first of them, and Remove erases them
// all.
Json Json::Object(std::initializer_list<Member> members) {
    Json json;
    json.kind = Kind::Object;
    json.members = members;
    return json;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json json;
    json.kind = Kind::Array;
    json.items = items;
    return json;
}

Json Json::Parse(std::string_view text) {
    JsonBuilder builder(text);
    // The two flags refuse text after the value and skip comments. The result needs no check,
    // since parse_error throws.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
    return std::move(builder.result);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string Json::Dump(int indent) const {
    std::string out;
    Write(out, indent, 0);
    return out;
}

void Json::Write(std::string& out, int indent, int depth) const {
    switch (kind) {
        case Kind::Null: out += "null"; return;
        case Kind::Bool: out += integer ? "true" : "false"; return;
        case Kind::Integer: out += std::to_string(integer); return;
        // The library writes 1 as "1.0", so it is read back as a real number, and writes infinity
        // or NaN as null.
        case Kind::Real: out += Spell(real); return;
        case Kind::String: AppendString(out, text); return;
        case Kind::Array:
        case Kind::Object: break;
    }
    // Without an indent, everything stays on one line with no spaces.
    const auto newLine = [&](int level) {
        if (indent > 0) out.append("\n").append(indent * level, ' ');
    };
    out += IsArray() ? '[' : '{';
    for (std::size_t i = 0; i < Size(); ++i) {
        if (i > 0) out += ',';
        newLine(depth + 1);
        if (IsObject()) {
            AppendString(out, members[i].first);
            out += indent > 0 ? ": " : ":";
        }
        (IsObject() ? members[i].second : items[i]).Write(out, indent, depth + 1);
    }
    // An empty container stays closed up as "[]" or "{}".
    if (Size() > 0) newLine(depth);
    out += IsArray() ? ']' : '}';
}

bool Json::AsBool(bool fallback) const { return IsBool() ? integer != 0 : fallback; }

int Json::AsInt(int fallback) const {
    // Large values stop at the limits of int: 5000000000 gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(AsInt64(fallback), INT_MIN, INT_MAX));
}

std::int64_t Json::AsInt64(std::int64_t fallback) const {
    constexpr double kLargest = 9e18;
    // Fractions are cut toward zero, so 2.9 gives 2. Reals too large for the cast, and NaN, which
    // fails every comparison, take the fallback.
    if (kind == Kind::Real && std::abs(real) < kLargest) return static_cast<std::int64_t>(real);
    return IsInteger() ? integer : fallback;
}

double Json::AsDouble(double fallback) const {
    if (!IsNumber()) return fallback;
    return IsInteger() ? static_cast<double>(integer) : real;
}

std::string Json::AsString(std::string_view fallback) const {
    return IsString() ? text : std::string(fallback);
}

// Only null changes its kind; anything else must already be the wanted container, or this throws.
void Json::Become(Kind wanted) {
    if (IsNull()) kind = wanted;
    if (kind != wanted) throw JsonError(wanted == Kind::Array ? "not an array" : "not an object");
}

void Json::Push(Json item) {
    Become(Kind::Array);
    items.push_back(std::move(item));
}

const Json* Json::Find(std::string_view name) const {
    const auto found = std::ranges::find(members, name, &Member::first);
    return found == members.end() ? nullptr : &found->second;
}

const Json& Json::operator[](std::string_view name) const {
    // One shared null answers for every missing name, so lookups can be chained without a check at
    // each step.
    static const Json null;
    const Json* found = Find(name);
    return found ? *found : null;
}

// Unlike the const form, this adds a missing name with a null value, even when the caller only
// reads it.
Json& Json::operator[](std::string_view name) {
    Become(Kind::Object);
    if (const Json* found = Find(name)) return const_cast<Json&>(*found);
    return members.emplace_back(name, Json()).second;
}

bool Json::Remove(std::string_view name) {
    return std::erase_if(members, [&](const Member& member) { return member.first == name; }) > 0;
}

const Json* Json::At(std::string_view pointer) const {
    const Json* value = this;
    for (const std::string& step : Split(pointer, '/', true)) {
        if (value->IsArray()) {
            // A step that is no number becomes -1 and then the largest index, which the bounds
            // check below refuses.
            const auto index = static_cast<std::size_t>(ParseInt(step).value_or(-1));
            value = index < value->Size() ? &value->items[index] : nullptr;
        } else {
            // "~1" must be replaced first: "~01" stands for "~1", and the other order would turn
            // it into "/".
            value = value->Find(Replace(Replace(step, "~1", "/"), "~0", "~"));
        }
        if (!value) break;
    }
    return value;
}

bool Json::operator==(const Json& other) const {
    // An integer and a real are equal when their values are, so 1 equals 1.0.
    if (kind != other.kind) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    const auto isInOther = [&](const Member& member) {
        const Json* twin = other.Find(member.first);
        return twin && *twin == member.second;
    };
    // Array items must match in order, while object members are looked up by name and may come in
    // any order.
    return integer == other.integer && real == other.real && text == other.text &&
           items == other.items && Size() == other.Size() &&
           std::ranges::all_of(members, isInOther);
}

}  // namespace corvane::engine
