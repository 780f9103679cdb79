#pragma once

namespace corvane::worldmap {

/// Brings stored progress in line with the table, whose unlock levels may have changed since.
void HandleLevelCountReductionInConfig();

}  // namespace corvane::worldmap
