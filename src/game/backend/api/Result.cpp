/*
 * Turns outcomes into text: `Describe` gives the details of an answer, and the
 * `GetMessageForError` overloads give a message name with a code, one for a `Result` and one for
 * an answer.
 */
#include "game/backend/public/Result.h"

namespace corvane::backend {

using platform::CloudError;

std::string Describe(const ApiAnswer& answer) {
    if (const auto* contract = std::get_if<ErrorContract>(&answer)) return ToJson(*contract).Dump();
    if (const auto* error = std::get_if<CloudError>(&answer)) return error->GenerateErrorReport();
    if (const auto* error = std::get_if<FunctionExecutionError>(&answer))
        return error->Error + ": " + error->Message;
    // `std::get` throws if the answer holds anything but `Json`, so a new kind of answer needs its
    // own branch above.
    return std::get<Json>(answer).Dump();
}

ErrorText GetMessageForError(const Result& result) {
    return {result.kind == Result::InternetUnstable ? "ErrorMsg4" : "ErrorMsg1",
            std::to_string(result.Code())};
}

ErrorText GetMessageForError(const ApiAnswer& answer) {
    if (const auto* error = std::get_if<CloudError>(&answer)) {
        // The prefix keeps cloud codes apart from contract codes, which share the same message: 7
        // is shown as PF-7 here and as 7 below.
        return {"ErrorMsg2", Format("PF-{0}", static_cast<int>(error->Error))};
    }
    if (const auto* contract = std::get_if<ErrorContract>(&answer)) {
        return {"ErrorMsg2", std::to_string(contract->faultContractCode.Code)};
    }
    if (const auto* error = std::get_if<FunctionExecutionError>(&answer);
        error && error->IsNullResponse()) {
        // A null response borrows the message and code of `InvalidInputData`; other function
        // errors fall through to the message without a code.
        return GetMessageForError(Result{Result::InvalidInputData});
    }
    return {"ErrorMsg3", ""};
}

}  // namespace corvane::backend
