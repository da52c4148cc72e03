// Panel-state files: the whole cockpit's state saved under a name in the panel-state folder, read
// back at start-up (only when the snapshot matches where the simulator has put the aircraft) or by
// name, and the listing of the folder for the STORED PANELS page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "frame/key_value_line.h"

// The folder below the simulator's root folder.
inline constexpr const char* kPanelStateFolder = "\\Zarvelle\\PanelStates\\ZV146\\";
// The automatic save's file, read by the automatic load.
inline constexpr const char* kLastSavedPanelFile = "LastSavedPanelState.pnl";
// The longest base name a pilot or a setting may give (the ".pnl" comes on top).
inline constexpr size_t kPanelStateBaseNameMax = 64;
// The longest path the platform opens.
inline constexpr size_t kPanelStatePathMax = 259;

// Messages of the GNLU message line.
inline constexpr const char* kPanelStateLoadedMsg = "PANEL STATE LOADED OK";
inline constexpr const char* kPanelStateLoadFailMsg = "PANEL STATE LOAD FAIL";
inline constexpr const char* kPanelStateSaveFailMsg = "PANEL STATE SAVE FAIL";
inline constexpr const char* kInvalidEntryMsg = "INVALID ENTRY";

// A course value that only the panel-state file keeps.
extern double crs_dir;

// The clock whose UTC date stamps the names of unnamed saves (tests fix it).
extern std::time_t (*panel_state_clock)();

// Writes the cockpit's state under a name: "lastsaved" is the automatic save, an empty name a
// date-stamped one, any other name must be a base name. The message line tells the outcome.
void SavePanelState(const char* name);
// Reads a saved state back; an empty name is the automatic load of the last saved state, any
// other name a complete file name, opened as given: a name that is no safe file name shows
// "INVALID ENTRY". 1 when the file was applied, else 0. A file that opens and is refused (not
// whole, or a snapshot that does not match) is named in the log with the reason.
int32_t LoadPanelState(const char* name);
// Lists the panel-state folder into the stored-panel list.
void ListPanelStateFiles();

// A base name a save may take: at most 64 characters that make a safe file name with ".pnl"
// after them (frame/file_names.h). Nothing else may become part of a panel-state path.
bool IsPanelStateBaseName(const char* name);
// A name the stored-panel list offers: a safe file name ending in ".pnl" in any letter case.
bool IsPanelStateFileName(const char* name);

// The reader apart from files: a read starts with the match count (0 checks the snapshot against
// the simulator's state first, 4 applies at once), takes one line at a time into scratch state,
// and changes the cockpit only when committed after it was accepted.
// A read is accepted only when the file was whole: it holds the last section the writer writes,
// ends with a line end, holds no NUL byte and at least one key the reader knows. Files written
// by earlier versions of the writer hold all of that.
void BeginPanelStateRead(int32_t match_count);
void ReadPanelStateLine(const char* line);  // a line as a text: its NUL is its end
void ReadPanelStateLine(const char* line, const TextLinePiece& piece);
bool PanelStateReadWhole();
// Why the read is not whole (a text for the log), or null when it is. A file whose route holds
// more legs than a route is refused too: cut, it would lose its destination.
const char* PanelStateReadFault();
bool PanelStateReadAccepted();
void CommitPanelStateRead();

// Writes the state's sections and lines; false when a write failed.
bool WritePanelState(FILE* file);

// Whether every value the reader restores lies in the range the reader accepts (the fuzzer's
// invariant).
bool PanelStateInRange();

// The reader, the course carried between lines and the clock back to their state at module load.
void ResetPanelStateFiles();
