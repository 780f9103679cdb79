#pragma once

#include <string>

namespace corvane::support {

/// Customer support's screens have closed.
struct CsSdkClosedSignal {};
/// The player chose another language: support opens in it next time.
struct UserLocaleUpdateSignal {};
/// A ticket was written with this address.
struct UserEmailReceivedSignal {
    std::string userEmail;
};

}  // namespace corvane::support
