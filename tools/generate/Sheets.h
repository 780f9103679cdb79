#pragma once

// The designers' sheets, exported as CSV, turned into the files that the game reads.

#include <map>
#include <string>
#include <string_view>

#include "engine/support/Json.h"

namespace corvane::generate {

/// The rows of a sheet exported as CSV, whose first line names the columns: an array of objects,
/// one per row, of its cells as texts. An empty cell is left out, and so is a row with none.
/// Quoted cells may hold commas, line breaks and doubled quotes. Throws on a quote left open.
engine::Json ReadCsv(std::string_view text);

/// The tables of a calendar restaurant, by the name of each table.
using CalendarSheets = std::map<std::string, engine::Json>;

/// The calendar's waves of one restaurant from its tables (`R1NormalLevel`, `R1ProductDetails`,
/// `R1Appliances`, `UpgradeRecommendations` and `WaveId`): its levels, products, appliances and,
/// for each of the first `maxWaves` waves, the weighted upgrades that it may offer. A wave's
/// customer count is drawn once, here, from its range. Throws, naming the table, the row and the
/// column, on a cell that is not of its form.
engine::Json ConvertCalendarSheets(const CalendarSheets& sheets, int maxWaves);

}  // namespace corvane::generate
