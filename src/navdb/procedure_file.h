// The line grammar that "sids.txt", "stars.txt" and "apps.txt" share: an airport's section opened
// by a "[IDENT]" header, whitespace-separated fields, "*" and ";" comment lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// The longest piece read from a line; the rest of a longer line is read as a line of its own.
constexpr size_t kProcLineLimit = 499;
// The most fields any of the files takes (approaches; SIDs take 8, STARs 7).
constexpr int kMaxProcFields = 11;

// Fields 1..count of a line (field[0] is never used); fields the line lacks are empty.
struct ProcFields {
    std::string_view field[kMaxProcFields + 1];
};

enum class ProcLineKind { Data, Comment, SectionHeader };

// Splits a line into its first `field_count` (at most kMaxProcFields) whitespace-separated fields
// and tells its kind from its first field: "*" or ";" first a comment, "[" first a section header,
// anything else (an empty first field too) a data line.
ProcLineKind SplitProcLine(std::string_view line, int field_count, ProcFields& fields);

// Whether a section header's first field opens the airport's section: "[" and "]" read as blanks,
// its first word equal to `ident` without regard to letter case.
bool SectionHeaderNames(std::string_view first_field, std::string_view ident);

// One airport's section of a procedure file, line by line.
class ProcedureFileReader {
public:
    ProcedureFileReader() = default;
    ProcedureFileReader(const ProcedureFileReader&) = delete;
    ProcedureFileReader& operator=(const ProcedureFileReader&) = delete;
    ~ProcedureFileReader() {
        if (file_) std::fclose(file_);
    }

    // Opens "\Zarvelle\Navdata\<file_name>" below the simulator folder.
    bool Open(const char* file_name);

    // The next line inside the airport's section, data or comment; false at the next section
    // header or the end of the file, after which the file is closed. Lines before the section are
    // skipped. The fields stay valid until the next call.
    bool Next(std::string_view ident, int field_count, ProcFields& fields, ProcLineKind& kind);

private:
    FILE* file_ = nullptr;
    bool in_section_ = false;
    char line_[kProcLineLimit + 2];
};
