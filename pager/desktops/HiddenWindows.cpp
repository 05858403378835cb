// Compatibility mode: hiding windows of other desktops, showing them again, and keeping the records in step.
#include "desktops/HiddenWindows.h"

#include <cstring>

#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "monitor/MiniWindows.h"

THiddenWindow* HiddenWindows = nullptr;

namespace {

// Unlinks Record, whose predecessor is Previous (none for the head), and frees it.
void Unlink(THiddenWindow* Previous, THiddenWindow* Record) {
    (Previous ? Previous->Next : HiddenWindows) = Record->Next;
    Record->Hidden = 0;
    delete Record;
}

// Desktop index of a coordinate: floor-like, one less for every negative one.
int DesktopIndex(int Edge, int Size) { return Edge / Size - (Edge < 0 ? 1 : 0); }

void Restore(THiddenWindow* Previous, THiddenWindow* Record) {
    RECT r{};
    GetWindowRect(Record->Wnd, &r);
    int x = r.left, y = r.top;
    if (Record->Col < CurDeskX && r.left > 0) x = r.left - ScreenWidth();
    if (Record->Col == CurDeskX && r.left < 0) x = r.left + ScreenWidth();
    if (Record->Row < CurDeskY && r.top > 0) y = r.top - ScreenHeight();
    if (Record->Row == CurDeskY && r.top < 0) y = r.top + ScreenHeight();
    SetWindowPos(Record->Wnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Record->Wnd, SW_SHOW);
    Unlink(Previous, Record);
}

void Hide(HWND Wnd, THiddenWindow* Tail) {
    RECT r{};
    GetWindowRect(Wnd, &r);
    int w = ScreenWidth(), h = ScreenHeight();
    // The desktop that was current before this switch; the window still lies
    // in its coordinates.
    int kx = SwitchDX / w + CurDeskX, ky = SwitchDY / h + CurDeskY;
    RECT mini = MapRectToGrid(r, kx, ky);
    if (RectTouchesCell(mini, CurDeskX, CurDeskY)) {
        MoveWindowBy(Wnd, SwitchDX, SwitchDY);
        return;
    }
    auto* record = new THiddenWindow{DesktopIndex(r.left, w) + kx, DesktopIndex(r.top, h) + ky, mini, Wnd, 0, nullptr};
    (Tail ? Tail->Next : HiddenWindows) = record;
    ShowWindow(Wnd, SW_HIDE);
    GatherWindowProc(Wnd, 0);
    record->Hidden = 1;
}

// Given-back windows are shown even when they do not answer; a plain
// ShowWindow would wait for a frozen window's thread and freeze us with it.
void GiveBack(HWND Wnd) { ShowWindowAsync(Wnd, SW_SHOW); }

}  // namespace

void HideOrRestoreWindow(HWND Wnd) {
    THiddenWindow* previous = nullptr;
    THiddenWindow* record = HiddenWindows;
    while (record && record->Wnd != Wnd) {
        previous = record;
        record = record->Next;
    }
    if (record) {
        if (!RectTouchesCell(record->MiniRect, CurDeskX, CurDeskY)) return;
        // Showing and moving wait for the window's thread: a frozen window is
        // left hidden until a later switch finds it answering.
        if (!IsResponsive(Wnd, kSwitchProbeMs)) return;
        Restore(previous, record);
        return;
    }
    if (!IsWindowVisible(Wnd)) return;
    // Hiding waits for the window's thread too: a frozen window stays as it is.
    if (!IsResponsive(Wnd, kSwitchProbeMs)) return;
    Hide(Wnd, previous);
}

void RemoveHiddenWindow(HWND Wnd) {
    THiddenWindow* previous = nullptr;
    for (THiddenWindow* record = HiddenWindows; record; previous = record, record = record->Next)
        if (record->Wnd == Wnd) {
            Unlink(previous, record);
            return;
        }
}

void DropGoneHiddenWindows() {
    THiddenWindow* previous = nullptr;
    THiddenWindow* record = HiddenWindows;
    while (record) {
        THiddenWindow* next = record->Next;
        if (IsWindow(record->Wnd))
            previous = record;
        else
            Unlink(previous, record);
        record = next;
    }
}

void ShowHiddenWindowsOfClass(const std::string& ClassName) {
    DropGoneHiddenWindows();
    THiddenWindow* previous = nullptr;
    THiddenWindow* record = HiddenWindows;
    while (record) {
        THiddenWindow* next = record->Next;
        char name[255] = {};
        GetClassNameA(record->Wnd, name, sizeof name);
        if (ClassName == name) {
            GiveBack(record->Wnd);
            Unlink(previous, record);
        } else {
            previous = record;
        }
        record = next;
    }
}

void ShowAllHiddenWindows() {
    DropGoneHiddenWindows();
    while (THiddenWindow* record = HiddenWindows) {
        MoveWindowToMiniPos(record->Wnd, record->MiniRect.left, record->MiniRect.top);
        GiveBack(record->Wnd);
        Unlink(nullptr, record);
    }
}
