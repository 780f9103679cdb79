#pragma once

#include <variant>

#include "game/backend/public/ServerContracts.h"
#include "platform/cloud/Cloud.h"

namespace corvane::backend {

/// Says at once whether an API call was sent, or why not.
struct Result {
    MEMBER_ENUM(Kind, OkResult = 200, NotInvoked = 1001, InternetUnstable = 1002,
                ExecutorNotFound = 1101, ApiInfoNotFound = 1103, ExecutionDisabled = 1104,
                ApiNameNotConfigured = 1201, PreRequestFailed = 1202, InvalidInputData = 1203);
    using enum Kind;

    bool IsOk() const { return kind == OkResult; }
    int Code() const { return static_cast<int>(kind); }
    std::string Name() const { return EnumName(kind); }

    Kind kind = OkResult;
    std::string Error;  ///< the name of the checker that failed
};

/// The function could not be run, or its answer could not be read.
struct FunctionExecutionError {
    /// The function answered nothing at all; told as bad data, as the services give no code for it.
    static FunctionExecutionError NullResponse() {
        return {kNullResponse, "Empty Response form the sever."};
    }
    bool IsNullResponse() const { return Error == kNullResponse; }

    std::string Error;
    std::string Message;

private:
    static constexpr const char* kNullResponse = "NullResponse";
};

/// What comes back: on success the answer's members, as `Json`; on failure one of the others.
using ApiAnswer = std::variant<Json, ErrorContract, platform::CloudError, FunctionExecutionError>;
using ApiCallback = Action<bool /*status*/, const ApiAnswer&>;

/// For the log.
std::string Describe(const ApiAnswer& answer);

/// The "data" of a successful answer; empty if it is a failure, or does not fit.
template <class T>
std::optional<T> DataOf(const ApiAnswer& answer) {
    const Json* members = std::get_if<Json>(&answer);
    return members ? TryFromJsonText<T>((*members)["data"].Dump()) : std::nullopt;
}

/// What an error popup shows of a failure.
struct ErrorText {
    std::string messageKey;
    std::string code;
};
ErrorText GetMessageForError(const Result& result);
ErrorText GetMessageForError(const ApiAnswer& answer);

}  // namespace corvane::backend
