/*
 * Converts the calendar's tables from CSV text into the JSON of its levels, items and recommended
 * upgrades. ReadCsv makes each table a list of objects keyed by column name, with every value
 * still text. ConvertCalendarSheets then visits the tables row by row through Row, which parses
 * the cells and throws with the table, row and column when one is wrong. The typed results are
 * serialized, and members that hold a default are stripped at the end.
 */
#include "Sheets.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/reflect/Serialize.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/core/level/StreetData.h"

namespace corvane::generate {

namespace {

using engine::Json;

// Goes through the text once, a character at a time, and ends a cell at a comma or line break
// outside quotes. There is always at least one line, even for empty text.
std::vector<std::vector<std::string>> SplitCsv(std::string_view text) {
    std::vector<std::vector<std::string>> lines(1);
    std::string cell;
    bool isQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isQuoted) {
            // Within quotes, commas and line breaks belong to the cell.
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // Two quotes in a row stand for one. The second is skipped, or it would be taken
                // for the end of the cell.
                cell += '"';
                ++i;
            } else {
                isQuoted = false;
            }
        } else if (c == '"') {
            isQuoted = true;
        } else if (c == ',') {
            lines.back().push_back(std::exchange(cell, {}));
        } else if (c == '\n') {
            lines.back().push_back(std::exchange(cell, {}));
            // Text that ends in a line break leaves one more line here, with a single empty cell;
            // ReadCsv drops it.
            lines.emplace_back();
        } else if (c != '\r') {
            // Carriage returns outside quotes are left out, so both kinds of line ending read the
            // same.
            cell += c;
        }
    }
    if (isQuoted) throw std::invalid_argument("a quoted cell is not closed");
    // The last cell has no separator after it, so it is added here.
    lines.back().push_back(cell);
    return lines;
}

/// Reads the cells of one row of a table, saying where a cell is wrong.
class Row {
public:
    Row(const std::string& table, std::size_t index, const Json& cells)
        : table(table), index(index), cells(cells) {}

    std::string Text(std::string_view column) const {
        // ReadCsv leaves empty cells out of a row, so an absent column and an empty cell both read
        // as empty text.
        return cells.Contains(column) ? engine::Trim(cells[column].AsString()) : "";
    }
    bool Has(std::string_view column) const { return cells.Contains(column); }
    int Integer(std::string_view column) const { return Whole(Text(column), column); }
    std::vector<int> Integers(std::string_view column) const {
        std::vector<int> numbers;
        for (const std::string& part : engine::Split(Text(column), ',')) {
            numbers.push_back(Whole(part, column));
        }
        return numbers;
    }
    std::vector<std::string> Texts(std::string_view column) const {
        // Reads the cell without looking whether it is there, so callers ask Has first. Unlike
        // Text, it does not trim.
        return engine::Split(cells[column].AsString(), ',');
    }
    /// Two numbers, the least and the most.
    level::MinMax Pair(std::string_view column) const {
        const std::vector<int> numbers = Integers(column);
        if (numbers.size() != 2)
            throw Wrong(column, "should be two numbers, the least and the most");
        return {numbers[0], numbers[1]};
    }
    template <class E>
    E Member(std::string_view column, const std::string& what) const {
        const auto value = engine::ParseEnum<E>(Text(column));
        if (!value) throw Wrong(column, "\"" + Text(column) + "\" is no " + what);
        return *value;
    }

private:
    int Whole(const std::string& text, std::string_view column) const {
        const auto value = engine::ParseInt(engine::Trim(text));
        if (!value) throw Wrong(column, "should be a whole number, not \"" + text + "\"");
        return *value;
    }
    std::invalid_argument Wrong(std::string_view column, const std::string& what) const {
        return std::invalid_argument(
            engine::Format("{0}, row {1}, {2}: {3}", table, index + 1, column, what));
    }

    // The table's name and the cells are held by reference, so a Row is for use during its visit
    // and not for keeping.
    const std::string& table;
    std::size_t index;
    const Json& cells;
};

// Calls visit once per row, in the table's order. A table that is absent is an error, while one
// without rows just makes no calls.
template <class Visit>
void EachRow(const CalendarSheets& sheets, const std::string& table, Visit visit) {
    const auto found = sheets.find(table);
    if (found == sheets.end()) throw std::invalid_argument("there is no table " + table);
    const auto rows = found->second.Items();
    for (std::size_t i = 0; i < rows.size(); ++i) visit(Row(table, i, rows[i]));
}

level::LevelData Wave(const Row& row) {
    level::LevelData wave;
    wave.levelNo = row.Integer("LevelNo");
    wave.levelDifficulty = row.Text("HardLevelUI");
    wave.type = row.Text("Type");
    // All six places are read, even those with an amount of 0, so each needs a valid type name.
    // Types and amounts are matched by index.
    for (int i = 1; i <= 6; ++i) {
        wave.customerTypes.push_back(row.Member<level::CustomerType>(
            engine::Format("SpecialCustomerType{0}", i), "customer type"));
        wave.customerTypesCount.push_back(
            row.Integer(engine::Format("SpecialCustomerAmount{0}", i)));
    }
    for (int i = 1; i <= 3; ++i) {
        wave.rewardAmount.push_back(row.Integer(engine::Format("RewardType{0}Amount", i)));
    }
    wave.mainGoalType = row.Member<level::MainGoalType>("MainGoalType", "main goal");
    wave.mainGoalAmount = row.Integer("MainGoalAmount");
    // The sheet's own names of the sub-goals are not read: the amounts go in this order.
    using level::SubGoalType;
    wave.subGoalType = {SubGoalType::DontLoseCustomer, SubGoalType::DontTrash,
                        SubGoalType::DontBurn, SubGoalType::Timer};
    for (int i = 1; i <= 4; ++i) {
        wave.subGoalAmount.push_back(row.Integer(engine::Format("SubGoalType{0}Amount", i)));
    }
    // The range is settled here, so the output holds one number. Where the most is above the least
    // it is drawn from engine::Random, and two conversions may differ; "12,12" gives 12 without a
    // draw.
    const level::MinMax customers = row.Pair("CustCount");
    wave.custCount = customers.Max > customers.Min
                         ? engine::Random::Range(customers.Min, customers.Max)
                         : customers.Min;
    wave.waitTime = row.Pair("WaitTime");
    wave.inTime = row.Pair("InTime");
    wave.serveProb = row.Integers("ServeProb");
    wave.maxDishCount = row.Integer("MaxDishCount");
    wave.orderProb = row.Integers("OrderProb");
    wave.CreateDish(row.Text("Product"));
    return wave;
}

/// What products and appliances share.
void ReadItem(const Row& row, level::StreetItem& item) {
    item.name = row.Text("Name");
    item.id = row.Text("ID");
    item.itemKey = row.Text("ItemKey");
    // The store columns are optional: without a cell the item keeps its default.
    if (row.Has("AndroidSkuId")) item.AndroidSkuId = row.Texts("AndroidSkuId");
    if (row.Has("IOSSkuId")) item.IOSSkuId = row.Texts("IOSSkuId");
    item.maxUpgrade = row.Integer("MaxUpgrade");
    item.unlockLevel = row.Integer("UnlockLevel");
}

/// One item of each row of a table: what products and appliances share, then its own cells.
template <class Item, class Fill>
std::vector<Item> ReadItems(const CalendarSheets& sheets, const std::string& table, Fill fill) {
    std::vector<Item> items;
    EachRow(sheets, table, [&](const Row& row) {
        // The reference holds only until the next item is added, since the vector may then move;
        // by that time this row is done with it.
        Item& item = items.emplace_back();
        ReadItem(row, item);
        fill(row, item);
    });
    return items;
}

/// Leaves out of every object the members that hold their field's default, as nothing, zero or
/// empty, so that a dish's ingredient is only its id, as in the files written by hand.
Json WithoutDefaults(const Json& json) {
    if (json.IsArray()) {
        Json array = Json::Array({});
        // Elements of an array are never dropped, because their place has a meaning: amounts of 0,
        // 3 stay 0, 3.
        for (const Json& item : json.Items()) array.Push(WithoutDefaults(item));
        return array;
    }
    if (!json.IsObject()) return json;
    Json object = Json::Object({});
    for (const auto& [name, value] : json.Members()) {
        const bool isDefault = (value.IsString() && value.AsString().empty()) ||
                               ((value.IsArray() || value.IsObject()) && value.Size() == 0) ||
                               (value.IsInteger() && value.AsInt64() == 0);
        // The test looks at the value before it is stripped, so an object whose members are all
        // defaults remains, as an empty object.
        if (!isDefault) object[name] = WithoutDefaults(value);
    }
    return object;
}

}  // namespace

Json ReadCsv(std::string_view text) {
    const auto lines = SplitCsv(text);
    const std::vector<std::string>& columns = lines.front();
    Json rows = Json::Array({});
    for (std::size_t line = 1; line < lines.size(); ++line) {
        Json row = Json::Object({});
        // Cells beyond the last column name are ignored, and a line that is too short just lacks
        // its last columns.
        for (std::size_t i = 0; i < lines[line].size() && i < columns.size(); ++i) {
            // Only the column name is trimmed here; the cell is kept as written.
            if (!lines[line][i].empty()) row[engine::Trim(columns[i])] = lines[line][i];
        }
        // Drops blank lines and those with nothing but commas.
        if (!row.Members().empty()) rows.Push(row);
    }
    return rows;
}

Json ConvertCalendarSheets(const CalendarSheets& sheets, int maxWaves) {
    // The limit concerns only the upgrades, one list per wave; the levels come from every row of
    // their table, however many there are. At least 1 is needed for the calls to front() below.
    if (maxWaves < 1 || maxWaves > 10) throw std::invalid_argument("there are 1 to 10 waves");
    std::vector<level::LevelData> waves;
    EachRow(sheets, "R1NormalLevel", [&](const Row& row) { waves.push_back(Wave(row)); });
    const auto products = ReadItems<level::StreetIngredientCode>(
        sheets, "R1ProductDetails", [](const Row& row, level::StreetIngredientCode& product) {
            product.price = row.Integers("Price");
            product.type = row.Text("Type");
        });
    const auto appliances = ReadItems<level::Appliance>(
        sheets, "R1Appliances", [](const Row& row, level::Appliance& appliance) {
            appliance.capacity = row.Integers("Capacity");
            appliance.prepTime = row.Integers("PrepTime");
            appliance.burnTime = row.Integers("BurnTime");
        });
    // The ids and the recommendations are in separate tables, joined by position alone: the third
    // row of one belongs to the third row of the other. Reordering either changes which item gets
    // which numbers.
    std::vector<std::string> itemIds;
    EachRow(sheets, "WaveId", [&](const Row& row) { itemIds.push_back(row.Text("ID")); });
    std::vector<calendar::KVRUpgrade> upgrades(static_cast<std::size_t>(maxWaves));
    EachRow(sheets, "UpgradeRecommendations", [&](const Row& row) {
        // The length of the first wave's list tells how many rows are done, and so is the index of
        // the next id. Spare rows in WaveId are ignored.
        if (upgrades.front().upgradeItems.size() >= itemIds.size()) {
            throw std::invalid_argument("WaveId has fewer rows than UpgradeRecommendations");
        }
        const std::string& id = itemIds[upgrades.front().upgradeItems.size()];
        // Spreads one row over the waves: with 3 waves, cells of 1, 0 and 2 add the same id to
        // each list with those numbers. The lists therefore grow together.
        for (int wave = 1; wave <= maxWaves; ++wave) {
            upgrades[wave - 1].upgradeItems.push_back(
                {id, row.Integer(engine::Format("Wave{0}", wave))});
        }
    });
    return WithoutDefaults(Json::Object({{"levelsData", engine::ToJson(waves)},
                                         {"streetIngredientCodes", engine::ToJson(products)},
                                         {"appliances", engine::ToJson(appliances)},
                                         {"recommendedUpgrades", engine::ToJson(upgrades)}}));
}

}  // namespace corvane::generate
