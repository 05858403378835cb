// Reporting another screen size through this program's import of GetSystemMetrics, and announcing it.
#include "ChangedDisplay.h"

#include <windows.h>

#include <cstring>

namespace {

using TGetSystemMetrics = int(WINAPI*)(int);

// Read once at static initialisation; used both to find the import slot and to put the real
// function back.
const TGetSystemMetrics realGetSystemMetrics =
    reinterpret_cast<TGetSystemMetrics>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetSystemMetrics")));
// Plain globals, because the replacement is a bare function pointer that can carry no state; the
// last constructor's size is what is reported.
int reportedWidth = 0, reportedHeight = 0;

// Only the screen width and height are changed; every other metric comes from the real function.
int WINAPI ReportedSystemMetrics(int Index) {
    if (Index == SM_CXSCREEN) return reportedWidth;
    if (Index == SM_CYSCREEN) return reportedHeight;
    return realGetSystemMetrics(Index);
}

// The slot of this program's import table through which all of its code,
// the program's own units included, calls GetSystemMetrics.
void** GetSystemMetricsSlot() {
    // Walks the main module's headers: the DOS header's e_lfanew leads to the NT headers, whose
    // import directory lists one descriptor per DLL, ending at a zero Name; each DLL's slots end
    // at a zero Function.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; ++dll) {
        if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "user32.dll") != 0) continue;
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk); slot->u1.Function; ++slot) {
            void** entry = reinterpret_cast<void**>(&slot->u1.Function);
            // Either address matches, so the same search finds the slot when installing the
            // replacement and when restoring the real one; without a user32 import of it, nullptr
            // is returned and Route does nothing.
            if (*entry == reinterpret_cast<void*>(realGetSystemMetrics) || *entry == reinterpret_cast<void*>(ReportedSystemMetrics))
                return entry;
        }
    }
    return nullptr;
}

void Route(TGetSystemMetrics Target) {
    void** slot = GetSystemMetricsSlot();
    if (!slot) return;
    DWORD protection;
    // The import slots may be read-only, so the slot is made writable for the one write and its
    // old protection is put back.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = reinterpret_cast<void*>(Target);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

BOOL CALLBACK TellDisplayChanged(HWND Wnd, LPARAM Size) {
    // WPARAM is the bits per pixel, LPARAM holds the width in its low word and the height in its
    // high word; SendMessageA returns only after the window has handled it.
    SendMessageA(Wnd, WM_DISPLAYCHANGE, 32, Size);
    return TRUE;
}

void AnnounceSize(int Width, int Height) {
    EnumThreadWindows(GetCurrentThreadId(), TellDisplayChanged, MAKELPARAM(Width, Height));
}

}  // namespace

ChangedDisplay::ChangedDisplay(int Width, int Height) : width_(Width), height_(Height) {
    reportedWidth = Width;
    reportedHeight = Height;
    Route(ReportedSystemMetrics);
}

ChangedDisplay::~ChangedDisplay() {
    Route(realGetSystemMetrics);
    // With the real function routed back, these calls return the actual screen size, which is then
    // announced to the windows.
    AnnounceSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void ChangedDisplay::Announce() const { AnnounceSize(width_, height_); }
