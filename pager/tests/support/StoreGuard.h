// StoreGuard, which moves the user's settings store aside for a test run, and raw access to store values.
#pragma once

#include <windows.h>

#include <string>

// Moves the user's "Software\tolvex.ini" aside for a test program's run and
// puts it back afterwards, so tests start from an empty store and leave the
// user's settings as they were.
class StoreGuard {
public:
    StoreGuard() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kBackup.c_str());
        HKEY store;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kStore, 0, KEY_READ, &store) == ERROR_SUCCESS) {
            HKEY backup;
            RegCreateKeyExA(HKEY_CURRENT_USER, kBackup.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &backup, nullptr);
            RegCopyTreeA(store, nullptr, backup);
            RegCloseKey(backup);
            RegCloseKey(store);
            hadStore_ = true;
        }
        Clear();
    }
    ~StoreGuard() {
        Clear();
        if (!hadStore_) return;
        HKEY backup, store;
        RegOpenKeyExA(HKEY_CURRENT_USER, kBackup.c_str(), 0, KEY_READ, &backup);
        RegCreateKeyExA(HKEY_CURRENT_USER, kStore, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &store, nullptr);
        RegCopyTreeA(backup, nullptr, store);
        RegCloseKey(store);
        RegCloseKey(backup);
        RegDeleteTreeA(HKEY_CURRENT_USER, kBackup.c_str());
    }
    StoreGuard(const StoreGuard&) = delete;
    StoreGuard& operator=(const StoreGuard&) = delete;

    static void Clear() { RegDeleteTreeA(HKEY_CURRENT_USER, kStore); }

    static constexpr char kStore[] = "Software\\tolvex.ini";

private:
    const std::string kBackup = std::string(kStore) + ".backup-" + std::to_string(GetCurrentProcessId());
    bool hadStore_ = false;
};

// Raw access to the store's values, as a hand edit would see them.
inline void PutStoreText(const std::string& Section, const std::string& Name, const std::string& Text) {
    RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(StoreGuard::kStore) + "\\" + Section).c_str(), Name.c_str(), REG_SZ,
                    Text.c_str(), static_cast<DWORD>(Text.size() + 1));
}

// A value of the wrong type, as a hand edit or another program may leave it.
inline void PutStoreDword(const std::string& Section, const std::string& Name, DWORD Value) {
    RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(StoreGuard::kStore) + "\\" + Section).c_str(), Name.c_str(),
                    REG_DWORD, &Value, sizeof Value);
}

// The value's text, or "<missing>" when the value is not there.
inline std::string StoreText(const std::string& Section, const std::string& Name) {
    const std::string key = std::string(StoreGuard::kStore) + "\\" + Section;
    DWORD size = 0, type = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), Name.c_str(), RRF_RT_ANY, &type, nullptr, &size) != ERROR_SUCCESS)
        return "<missing>";
    std::string data(size, '\0');
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), Name.c_str(), RRF_RT_ANY, &type, data.data(), &size) != ERROR_SUCCESS)
        return "<missing>";
    if (type != REG_SZ) return "<type " + std::to_string(type) + ">";
    data.resize(size);
    return data.substr(0, data.find('\0'));
}
