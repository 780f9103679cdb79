#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::platform {

/// Why the cloud backend refused a call.
ENUM(CloudErrorCode, Unknown = 1, ConnectionError = 2, InvalidParams = 1000, AccountNotFound = 1001,
     InvalidUsernameOrPassword = 1003, EmailAddressNotAvailable = 1006, UsernameNotAvailable = 1009,
     AccountAlreadyLinked = 1011, LinkedAccountAlreadyClaimed = 1012, InvalidFacebookToken = 1013,
     AccountNotLinked = 1014, CouponCodeNotFound = 1016, ItemNotFound = 1047, WrongPrice = 1053,
     NameNotAvailable = 1058, InsufficientFunds = 1059, NoRemainingUses = 1062,
     NotAuthenticated = 1074, NotAuthorized = 1089, ServiceUnavailable = 1123,
     FacebookAPIError = 1143, DataLengthExceeded = 1146, TradeDoesNotExist = 1165,
     LinkedIdentifierAlreadyClaimed = 1184, APIClientRequestRateLimitExceeded = 1199,
     APINotFound = 1319, FunctionTimeLimitExceeded = 1470, RequestTooOld = 1600,
     RequestIdTaken = 1601);

}  // namespace corvane::platform
