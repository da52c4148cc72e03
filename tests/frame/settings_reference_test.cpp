// docs/settings.md is the settings file's reference: every key the reader takes, with its default
// and the values it takes as the reader's own tables give them, and what it changes. A key added
// to the tables, or a default or range changed, without the page following fails here; the rows
// the page should hold are printed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/settings.h"

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The page's table rows: key (without its backticks) to its cells.
std::map<std::string, std::vector<std::string>> PageRows(std::vector<std::string>* order) {
    std::ifstream page(std::string(ZV_SOURCE_DIR) + "/docs/settings.md");
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(Trim(cell));
        if (cells.size() < 4) continue;
        std::string key = cells[0];
        if (key.size() > 2 && key.front() == '`' && key.back() == '`')
            key = key.substr(1, key.size() - 2);
        order->push_back(key);
        rows[key] = cells;
    }
    return rows;
}

TEST(SettingsReference, ThePageGivesEveryKeyAsTheTablesDo) {
    RestoreSettingDefaults();
    const std::vector<SettingReference> keys = SettingsReference();
    ASSERT_GT(keys.size(), 90u);
    std::vector<std::string> order;
    const auto rows = PageRows(&order);
    std::string wanted;
    std::vector<std::string> table_order;
    for (const SettingReference& k : keys) {
        table_order.push_back(k.key);
        const std::string row_head =
            "| `" + k.key + "` | " + k.default_value + " | " + k.values + " |";
        const auto row = rows.find(k.key);
        const bool same = row != rows.end() && row->second[1] == k.default_value &&
                          row->second[2] == k.values && !row->second[3].empty();
        EXPECT_TRUE(same) << "docs/settings.md: " << row_head << " WHAT IT CHANGES |";
        if (!same) wanted += row_head + " ... |\n";
    }
    // No row for a key the reader does not take, and the rows in the tables' order.
    EXPECT_EQ(order, table_order) << "the rows the page should hold:\n" << wanted;
}

}  // namespace
