#include "module.h"

#ifdef _WIN32
#include <windows.h>
#endif

extern "C" {
// Exported (ordinal 1). The host writes its service table into the first entry before any call.
constinit fw::ImportEntry ImportTable[2] = {{fw::kPanelServicesImportId, nullptr}, {0, nullptr}};
}

namespace fw {

void module_init() {}
void module_deinit() {}

}  // namespace fw

#ifdef _WIN32
// The records are final once static initialisation has run, which the runtime does before this.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
