// FixtureClient: commands to the fixture program, and the window helpers the tests share.
#include "FixtureClient.h"

#include <stdexcept>

namespace {

// The fixture is expected beside this test program: the path is cut after its last slash or
// backslash, and with neither, npos + 1 wraps to 0, leaving just the file name.
std::string FixturePath() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + "tolvex_window_fixture.exe";
}

}  // namespace

FixtureClient::FixtureClient() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn, childOut;
    // Two inheritable pipes: the child reads childIn while we write toChild_, and it writes
    // childOut while we read fromChild_.
    if (!CreatePipe(&childIn, &toChild_, &inherit, 0) || !CreatePipe(&fromChild_, &childOut, &inherit, 0))
        throw std::runtime_error("pipes for the fixture");
    // Our own ends must not be inherited, or the child would hold the write end of its own input
    // and never see it end.
    SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + FixturePath() + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        throw std::runtime_error("cannot start " + FixturePath());
    CloseHandle(pi.hThread);
    // The child's ends are closed here, so once the fixture exits a ReadFile on fromChild_ fails
    // instead of waiting forever.
    CloseHandle(childIn);
    CloseHandle(childOut);
    process_ = pi.hProcess;
}

FixtureClient::~FixtureClient() {
    DWORD written;
    // Asks the fixture to quit, allows it 10 seconds, and only then kills it.
    WriteFile(toChild_, "quit\n", 5, &written, nullptr);
    if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
    CloseHandle(process_);
    CloseHandle(toChild_);
    CloseHandle(fromChild_);
}

// One command line out, one answer line back, read a byte at a time up to the newline; a failed or
// empty read ends the answer with whatever was read, and a trailing CR is dropped.
std::string FixtureClient::Call(const std::string& Command) {
    std::string line = Command + "\n";
    DWORD done;
    if (!WriteFile(toChild_, line.data(), static_cast<DWORD>(line.size()), &done, nullptr))
        throw std::runtime_error("fixture gone");
    std::string answer;
    char c;
    while (ReadFile(fromChild_, &c, 1, &done, nullptr) && done == 1 && c != '\n') answer += c;
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    return answer;
}

HWND FixtureClient::New(const std::string& Flags, int X, int Y, int W, int H, const std::string& ClassName,
                        const std::string& Caption) {
    // Fields are separated by spaces and empty flags are sent as "-" so that no field is lost; the
    // caption, which may hold spaces, goes last.
    std::string answer = Call("new " + (Flags.empty() ? std::string("-") : Flags) + " " + std::to_string(X) + " " +
                              std::to_string(Y) + " " + std::to_string(W) + " " + std::to_string(H) + " " + ClassName +
                              " " + Caption);
    // The answer is the new window's handle as a decimal number; stoull throws when it is not one.
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(answer)));
}

// Handles are sent in the same decimal form in which New reads them.
void FixtureClient::Hang(HWND Wnd) { Call("hang " + std::to_string(reinterpret_cast<UINT_PTR>(Wnd))); }

void FixtureClient::Resume(HWND Wnd) { Call("resume " + std::to_string(reinterpret_cast<UINT_PTR>(Wnd))); }

void FixtureClient::Close(HWND Wnd) { Call("close " + std::to_string(reinterpret_cast<UINT_PTR>(Wnd))); }

RECT WindowRect(HWND Wnd) {
    RECT r{};
    GetWindowRect(Wnd, &r);
    return r;
}

POINT WindowPos(HWND Wnd) {
    RECT r = WindowRect(Wnd);
    return POINT{r.left, r.top};
}

bool BringToFront(HWND Wnd) {
    SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Wnd);
    // SetForegroundWindow may be refused, so success is judged by waiting up to 2 seconds for Wnd
    // to actually become the foreground window.
    return WaitUntil([&] { return GetForegroundWindow() == Wnd; }, 2000);
}

HWND OwnWindow(const char* ClassName, WNDPROC Proc, DWORD Style, int W, int H, const char* Caption) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = ClassName;
    // On later calls with the same class name this registration fails, and the class already
    // registered is used.
    RegisterClassA(&wc);
    return CreateWindowExA(0, ClassName, Caption, Style, 0, 0, W, H, nullptr, nullptr, wc.hInstance, nullptr);
}
