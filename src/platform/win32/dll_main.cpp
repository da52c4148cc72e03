// The DLL's entry point: the module keeps no per-process or per-thread state of its own, so every
// notification is accepted as it comes. The host's start and stop run through Linkage.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
