// Files below the simulator's root folder. The module builds paths as the simulator's platform
// writes them ("C:\\Sim\\Zarvelle\\ZV146.cfg"); these helpers turn them into real paths, ignoring
// letter case on systems whose file names are case-sensitive.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The real path for a path in the simulator's form. Separators of either kind are accepted; each
// existing component is matched regardless of letter case; components that do not exist yet keep
// the spelling given (so the path can be created).
std::string RealPath(const std::string& path);

// Opens a file by a path in the simulator's form (fopen modes).
FILE* OpenFile(const std::string& path, const char* mode);

// Names of the entries of a folder (files and folders, without "." and ".."); empty when the
// folder cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

bool IsDirectory(const std::string& path);

// Flushes a file written through stdio down to the disk (not only to the system's cache), so
// that a power cut after a following move finds the whole file, then closes it. False when any
// step failed; the file is closed in any case.
bool CloseFileDurably(FILE* file);

// Moves a file over another, replacing it in one step where the platform allows; the target never
// holds a half-written file. False when the move failed (both files are then as they were).
bool MoveFileOver(const std::string& from, const std::string& to);

// Deletes a file; false when it could not be deleted.
bool RemoveFile(const std::string& path);

// The running process's number, which no other running process has: it tells apart the scratch
// files of saves in two simulators at once.
unsigned long ProcessId();

// The process's current directory (the simulator's root folder when the simulator loads us).
std::string CurrentDirectory();

// The per-user application-data folder.
std::string AppDataFolder();

}  // namespace platform
