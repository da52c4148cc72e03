// Names that become the last part of a path in one of the module's folders: names the pilot
// types, names a setting gives, and names the folder listing returns. One rule for all of them,
// so that what a listing offers is exactly what a reader opens and a writer creates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest name, extension included: a 64-character base name and a 4-character extension.
inline constexpr size_t kFileNameMax = 68;

// A name that stays in the folder it is joined to and names the same plain file on every
// platform: 1..kFileNameMax characters; no separator ("\" or "/"), drive or stream mark (":"),
// wildcard or quoting character (< > " | ? *), control character, or ".."; no trailing dot or
// blank (Windows would silently drop them and open another file); and not a device name (CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, CLOCK$, COM0..COM9, LPT0..LPT9, and COM and LPT with a
// superscript 1..3 in the ANSI code page or UTF-8, in any letter case) before its
// first dot, which Windows opens as a device in any folder. Blanks and dots inside a name are
// accepted.
bool IsSafeFileName(std::string_view name);

// Whether `name` ends in `extension` (".PNL"), letter case not counting.
bool HasExtension(std::string_view name, std::string_view extension);

// The scratch file a save writes before moving it over `path`: "PATH.~PID-N" and `suffix`
// (".tmp"), its own for every save, so that two simulators saving one name at once never move
// each other's half-written file into place.
std::string SaveScratchPath(const std::string& path, std::string_view suffix);
// The name a scratch file listed in a folder was written for ("X.RTE" of "X.RTE.~12-3.tmp", or
// of the older "X.RTE.tmp"), letter case of `suffix` not counting; empty for any other name.
std::string_view ScratchFileTarget(std::string_view name, std::string_view suffix);

// Why a file could not be created in `folder` (a path in the simulator's form), for the log: a
// fresh installation has none of the module's folders until the user makes them, so a missing
// one is named ("its folder ... does not exist"); otherwise "the file cannot be created".
std::string WhyFileNotCreated(const std::string& folder);
