#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::engine {

/// Text that is not JSON, or a value used as a kind that it is not.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& reason, int line = 0)
        : std::runtime_error(reason), line(line) {}

    int line;  ///< counted from 1; 0 unless it comes from parsing
};

/// An untyped JSON value. Objects keep their members in order.
class Json {
public:
    using Member = std::pair<std::string, Json>;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    template <std::integral T>
    Json(T value) : Json() {
        kind = Kind::Integer;
        integer = static_cast<std::int64_t>(value);
    }
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// `Json::Object({{"code", 200}, {"status", "OK"}})`
    static Json Object(std::initializer_list<Member> members = {});
    static Json Array(std::initializer_list<Json> items = {});
    /// Throws `JsonError`.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);
    /// On one line, or indented by so many spaces.
    std::string Dump(int indent = 0) const;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsInteger() const { return kind == Kind::Integer; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    /// These answer the fallback when the value is of another kind.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    std::int64_t AsInt64(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    std::string AsString(std::string_view fallback = {}) const;

    /// The number of items or members.
    std::size_t Size() const { return items.size() + members.size(); }
    /// Empty unless this is an array.
    const std::vector<Json>& Items() const { return items; }
    /// Empty unless this is an object.
    const std::vector<Member>& Members() const { return members; }
    /// A null turns into an array.
    void Push(Json item);

    const Json* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    /// Null for a member that is not there.
    const Json& operator[](std::string_view name) const;
    /// Adds the member if need be; a null turns into an object.
    Json& operator[](std::string_view name);
    bool Remove(std::string_view name);
    /// Follows a pointer such as "/audio/volumes/0"; null if it leads nowhere.
    const Json* At(std::string_view pointer) const;

    /// Numbers compare by value; the order of members does not count.
    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

    void Become(Kind wanted);
    void Write(std::string& out, int indent, int depth) const;

    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

}  // namespace corvane::engine
