// The fuel file: tank loads by tank name, in the user's application-data folder.
#pragma once

// Reads the fuel file and sets the simulator's tank levels.
void LoadFuelFile();
