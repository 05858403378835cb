// cReg, the owner of one open registry key with typed reads and writes.
#pragma once
#include <windows.h>

// Owner of one open registry key with typed reads that fall back to a default.
// Allocating reads hand out GlobalAlloc(GPTR) blocks that the caller frees
// with GlobalFree.
class cReg {
public:
    HKEY hKey;
    BOOL bCreated;  // the open key was newly created

    cReg();
    cReg(HKEY root, const char* key, const char* subkey);
    cReg(const cReg* parent, const char* subkey);
    ~cReg();
    cReg(const cReg&) = delete;
    cReg& operator=(const cReg&) = delete;

    // key\subkey from malloc (free it), or null when both parts are empty.
    static char* JoinKeyPath(const char* key, const char* subkey);

    BOOL Create(HKEY root, const char* key, const char* subkey);
    BOOL CreateIn(const cReg* parent, const char* subkey);
    BOOL Open(HKEY root, const char* key, const char* subkey);
    BOOL OpenIn(const cReg* parent, const char* subkey);
    void Close();

    BOOL WriteDword(const char* name, DWORD value);
    BOOL WriteBool(const char* name, BOOL value);
    BOOL WriteInt(const char* name, int value);
    BOOL WriteString(const char* name, const char* value);
    BOOL WriteBinary(const char* name, const void* data, int cb);

    DWORD ReadDword(const char* name, DWORD def) const;
    DWORD ReadDwordInRange(const char* name, DWORD def, DWORD lo, DWORD hi) const;
    BOOL ReadBool(const char* name, BOOL def) const;
    int ReadInt(const char* name, int def) const;
    int ReadIntInRange(const char* name, int def, int lo, int hi) const;
    char* ReadString(const char* name, const char* def, char* buf, DWORD size) const;
    char* ReadStringAlloc(const char* name, const char* def) const;
    char* ReadPath(const char* name, const char* def, char* buf, DWORD size) const;
    char* ReadPathAlloc(const char* name, const char* def) const;
    void* ReadBinary(const char* name, const void* def, void* buf, DWORD size) const;
    void* ReadBinaryAlloc(const char* name, const void* def, DWORD size) const;

private:
    BOOL OpenPath(HKEY root, const char* key, const char* subkey, BOOL bCreate);
};
