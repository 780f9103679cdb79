#pragma once

#include <string>

namespace corvane::services {

/// What is stored of a password: its salt and slow hash.
std::string ProtectPassword(const std::string& password);
bool IsPassword(const std::string& password, const std::string& stored);

}  // namespace corvane::services
