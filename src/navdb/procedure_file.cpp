/*
 * Reads one airport's section out of a procedure text file. After Open, each Next reads and splits
 * lines, skipping them until a header matches the ident; from there it hands out line after line
 * until another header or the end of the file closes it. The fields are views into the reader's
 * line buffer, which the next read overwrites.
 */
#include "navdb/procedure_file.h"

#include <string>

#include "frame/module_entry.h"
#include "platform/fs.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

ProcLineKind SplitProcLine(std::string_view line, int field_count, ProcFields& fields) {
    if (field_count > kMaxProcFields) field_count = kMaxProcFields;
    // The whole array is cleared, so that fields this line lacks do not keep views of an earlier
    // one.
    for (std::string_view& field : fields.field) field = {};
    size_t i = 0;
    for (int f = 1; f <= field_count; ++f) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        fields.field[f] = line.substr(start, i - start);
    }
    const std::string_view first = fields.field[1];
    if (!first.empty() && (first[0] == '*' || first[0] == ';')) return ProcLineKind::Comment;
    if (!first.empty() && first[0] == '[') return ProcLineKind::SectionHeader;
    return ProcLineKind::Data;
}

bool SectionHeaderNames(std::string_view first_field, std::string_view ident) {
    auto is_separator = [](char c) { return c == '[' || c == ']'; };
    size_t i = 0;
    while (i < first_field.size() && is_separator(first_field[i])) ++i;
    size_t end = i;
    while (end < first_field.size() && !is_separator(first_field[end])) ++end;
    const std::string_view word = first_field.substr(i, end - i);
    // For "[LSZH]" the word is "LSZH". An empty word is refused, so an empty ident cannot match a
    // bare "[".
    if (word.empty() || word.size() != ident.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (Upper(word[k]) != Upper(ident[k])) return false;
    }
    return true;
}

bool ProcedureFileReader::Open(const char* file_name) {
    if (file_) std::fclose(file_);
    in_section_ = false;
    file_ = platform::OpenFile(std::string(sim_root_folder) + "\\Zarvelle\\Navdata\\" + file_name,
                               "rb");
    return file_ != nullptr;
}

bool ProcedureFileReader::Next(std::string_view ident, int field_count, ProcFields& fields,
                               ProcLineKind& kind) {
    while (file_ && std::fgets(line_, static_cast<int>(kProcLineLimit + 1), file_)) {
        // At least one field is split, because the line's kind is told from the first.
        kind = SplitProcLine(line_, field_count < 1 ? 1 : field_count, fields);
        if (kind == ProcLineKind::SectionHeader) {
            // Any second header ends the section, even one that names the same airport again.
            if (in_section_) break;
            in_section_ = SectionHeaderNames(fields.field[1], ident);
            continue;
        }
        if (in_section_) return true;
    }
    if (file_) std::fclose(file_);
    // With no file, further calls return false until Open is called again.
    file_ = nullptr;
    return false;
}
