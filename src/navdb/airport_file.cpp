/*
 * Scans the airport file forward, piece by piece, until a piece's first word equals the wanted
 * ident. Nothing rewinds the file, so a second FindAirport on the same reader goes on after the
 * last match.
 */
#include "navdb/airport_file.h"

#include <string>

#include "frame/module_entry.h"
#include "platform/fs.h"

bool AirportFileReader::Open() {
    if (file_) return true;
    file_ =
        platform::OpenFile(std::string(sim_root_folder) + "\\Zarvelle\\Navdata\\apts.txt", "rb");
    return file_ != nullptr;
}

bool AirportFileReader::NextLine(std::string_view& line) {
    if (!file_ || !std::fgets(line_, static_cast<int>(limit_ + 1), file_)) return false;
    size_t n = 0;
    for (; line_[n] != '\0'; ++n) {
        char& c = line_[n];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    // The view points into line_, so the next call overwrites it, and with it the rest that
    // FindAirport gave.
    line = std::string_view(line_, n);
    return true;
}

bool AirportFileReader::FindAirport(std::string_view ident, std::string_view& rest) {
    if (ident.empty()) return false;
    std::string_view line;
    while (NextLine(line)) {
        const size_t space = line.find(' ');
        if (space == std::string_view::npos || space == 0) continue;
        // Lines are upper-cased but ident is not, so a lower-case ident never matches.
        if (line.substr(0, space) == ident) {
            rest = line.substr(space + 1);
            return true;
        }
    }
    return false;
}
