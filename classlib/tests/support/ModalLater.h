// Test helpers for modal loops: pump what is waiting, and run an action from whatever loop runs next.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

inline std::function<void()> pendingAction;

inline void CALLBACK RunPending(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action) action();
}

// Runs Action once, from the message loop that runs after DelayMs: a modal
// dialog's own loop when the test has just opened one.
inline void Later(std::function<void()> Action, UINT DelayMs = 50) {
    pendingAction = std::move(Action);
    SetTimer(nullptr, 0, DelayMs, RunPending);
}
