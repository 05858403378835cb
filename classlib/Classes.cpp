// TObject, the exceptions, hidden component windows, TComponent ownership and TThread.
#include "Classes.h"

#include <algorithm>

namespace {

// Four common system error codes get a short text; any other code shows its number, so code 1234
// gives "I/O error 1234".
std::string InOutErrorText(DWORD ErrorCode) {
    switch (ErrorCode) {
    case ERROR_FILE_NOT_FOUND: return "File not found";
    case ERROR_PATH_NOT_FOUND: return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES: return "Too many open files";
    case ERROR_ACCESS_DENIED: return "File access denied";
    default: return "I/O error " + std::to_string(ErrorCode);
    }
}

}  // namespace

EInOutError::EInOutError(DWORD ErrorCode) : Exception(InOutErrorText(ErrorCode)) {}

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
    if (owner_) {
        owner_->components_.push_back(this);
        // A new component takes over only the owner's csDesigning bit.
        state_ = owner_->state_ & csDesigning;
    }
}

void TComponent::SetDesigning(bool Value) {
    // The call recurses through everything owned, so a whole tree of components switches together.
    state_ = Value ? (state_ | csDesigning) : (state_ & ~csDesigning);
    for (TComponent* child : components_) child->SetDesigning(Value);
}

TComponent::~TComponent() {
    // Last created first, as a form tears down its children.
    while (!components_.empty()) {
        TComponent* child = components_.back();
        components_.pop_back();
        // The child is popped and its owner_ cleared first, so its own destructor does not search
        // this vector for itself.
        child->owner_ = nullptr;
        delete child;
    }
    if (owner_) {
        auto& siblings = owner_->components_;
        // The component leaves its owner's list, so the owner never deletes it a second time.
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
}

TThread::TThread() {
    // The thread is created suspended with this object as its parameter; Execute runs only after
    // Start.
    handle_ = CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (!handle_) throw Exception("Thread creation error: " + std::to_string(GetLastError()));
}

TThread::~TThread() { CloseHandle(handle_); }

void TThread::Start() { ResumeThread(handle_); }

DWORD WINAPI TThread::ThreadProc(LPVOID Param) {
    auto* thread = static_cast<TThread*>(Param);
    try {
        thread->Execute();
    } catch (const std::exception&) {
        // A worker has nobody to report to; its failure ends only the worker.
    }
    // With FreeOnTerminate set, the thread deletes its own object once Execute returns or throws.
    // Otherwise the object is left to whoever made it.
    if (thread->FreeOnTerminate) delete thread;
    return 0;
}

HWND AllocateHWnd(const char* ClassName, WNDPROC Proc, void* Object, HWND Parent, DWORD Style, DWORD ExStyle) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The class is registered with the first Proc given for a ClassName. Later calls with the same
    // name reuse that class, whatever Proc they pass.
    if (!GetClassInfoExA(instance, ClassName, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = instance;
        wc.lpszClassName = ClassName;
        RegisterClassExA(&wc);
    }
    // The window is made with zero size at the origin. With the default parent, HWND_MESSAGE, it
    // is a message-only window.
    HWND wnd = CreateWindowExA(ExStyle, ClassName, "", Style, 0, 0, 0, 0, Parent, nullptr, instance, nullptr);
    if (wnd) SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Object));
    return wnd;
}
