// The root classes of the class library: TObject, Exception, TComponent, TThread and TThreadList.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// TObject: the root of every class-library object.
// A hidden window of a component's own, for the messages the component needs:
// its class is registered on first use and Object rides in GWLP_USERDATA.
// Null when the window cannot be made.
HWND AllocateHWnd(const char* ClassName, WNDPROC Proc, void* Object, HWND Parent = HWND_MESSAGE, DWORD Style = 0,
                  DWORD ExStyle = 0);

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Exception: what handlers raise; the application object shows it.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// EInOutError: a file operation failed; the text names the system's error.
class EInOutError : public Exception {
public:
    explicit EInOutError(DWORD ErrorCode);
};

// The state bits a component carries; csDesigning marks a component that lives
// in a form being designed, where the window components do less.
enum TComponentStateFlag : unsigned { csDesigning = 1 };
using TComponentState = unsigned;

// TComponent: an object that frees the components it owns when it is freed.
// A component made for a designing owner is designing itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponentState ComponentState() const { return state_; }
    // Marks or clears csDesigning on this component and everything it owns.
    void SetDesigning(bool Value);

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int Index) const { return components_[Index]; }

    std::string Name;
    LONG_PTR Tag = 0;

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    TComponentState state_ = 0;
};

// TThread: a worker thread whose body is Execute. The thread is created
// suspended; a derived class calls Start at the end of its constructor, so the
// body never runs on a half-built object.
class TThread : public TObject {
public:
    TThread();
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // When set, the object deletes itself once Execute returns; nobody may
    // touch it after Start.
    bool FreeOnTerminate = false;
    void Start();

protected:
    virtual void Execute() = 0;

private:
    static DWORD WINAPI ThreadProc(LPVOID Param);
    HANDLE handle_;
};

// TThreadList: a list that carries its own lock. Lock with LockList, or hold a
// TThreadList<T>::Locked for a scope.
template <class T>
class TThreadList {
public:
    std::vector<T>& LockList() {
        mutex_.lock();
        return list_;
    }
    void UnlockList() { mutex_.unlock(); }

    class Locked {
    public:
        explicit Locked(TThreadList& Owner) : owner_(Owner), List(Owner.LockList()) {}
        ~Locked() { owner_.UnlockList(); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        TThreadList& owner_;

    public:
        std::vector<T>& List;
    };

private:
    std::mutex mutex_;
    std::vector<T> list_;
};
