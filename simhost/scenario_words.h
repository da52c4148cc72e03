// What the scenario commands' files share: the words of a line read as numbers and shown as hex.
#pragma once

#include <cstdint>
#include <string>

namespace simhost::scenario {

// A number as the commands read them: decimal, "0x" hexadecimal, "inf" and "nan" too.
bool ParseNumber(const std::string& text, double* value);
std::string Hex(uint32_t v);

}  // namespace simhost::scenario
