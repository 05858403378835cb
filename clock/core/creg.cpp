// cReg: opening and creating registry keys, typed reads with defaults, and writes.
#include "creg.h"

#include <cstdlib>
#include <cstring>

namespace {

DWORD Max(DWORD a, DWORD b)
{
    return a > b ? a : b;
}

// Removes every trailing backslash: "C:\Dir\\" becomes "C:\Dir" and a string of backslashes alone
// becomes empty. A null pointer is ignored, so callers can pass a failed read straight in.
void StripTrailingBackslashes(char* psz)
{
    if (!psz)
        return;
    for (size_t n = strlen(psz); n > 0 && psz[n - 1] == '\\'; n--)
        psz[n - 1] = '\0';
}

}  // namespace

cReg::cReg() : hKey(nullptr), bCreated(FALSE) {}

// Construction creates the whole path, not just opens it; on failure the object stays closed.
cReg::cReg(HKEY root, const char* key, const char* subkey) : cReg()
{
    Create(root, key, subkey);
}

// With a null parent the object stays closed and nothing is created.
cReg::cReg(const cReg* parent, const char* subkey) : cReg()
{
    if (parent)
        Create(parent->hKey, nullptr, subkey);
}

// Copying is deleted, so the destructor is the one place the key is released.
cReg::~cReg()
{
    Close();
}

char* cReg::JoinKeyPath(const char* key, const char* subkey)
{
    size_t cchKey = key ? strlen(key) : 0;
    size_t cchSubkey = subkey ? strlen(subkey) : 0;
    // Null and empty parts count alike, so "A" with "" gives "A" and two empty parts give null. A
    // separator already ending key is kept, so "A\" with "B" gives "A\\B".
    if (cchKey + cchSubkey == 0)
        return nullptr;
    // Two extra bytes, for the joining backslash and the NUL.
    char* pszPath = (char*)malloc(cchKey + cchSubkey + 2);
    if (!pszPath)
        return nullptr;
    // strcat needs a terminated start.
    pszPath[0] = '\0';
    if (cchKey) {
        strcat(pszPath, key);
        if (cchSubkey)
            strcat(pszPath, "\\");
    }
    if (cchSubkey)
        strcat(pszPath, subkey);
    return pszPath;
}

BOOL cReg::OpenPath(HKEY root, const char* key, const char* subkey, BOOL bCreate)
{
    // Closes first, so even a failing call leaves the object without the key it held before.
    Close();
    char* pszPath = JoinKeyPath(key, subkey);
    if (!pszPath)
        return FALSE;
    LONG lResult;
    // Starts at 0 so that opening an existing key, which reports no disposition, leaves bCreated
    // FALSE.
    DWORD dwDisposition = 0;
    if (bCreate)
        lResult = RegCreateKeyExA(root, pszPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &hKey, &dwDisposition);
    else
        lResult = RegOpenKeyExA(root, pszPath, 0, KEY_ALL_ACCESS, &hKey);
    if (lResult != ERROR_SUCCESS) {
        if (hKey)
            RegCloseKey(hKey);
        hKey = nullptr;
    } else {
        // TRUE only when this call made the key; opening or creating an existing key gives FALSE.
        bCreated = dwDisposition == REG_CREATED_NEW_KEY;
    }
    free(pszPath);
    return hKey != nullptr;
}

BOOL cReg::Create(HKEY root, const char* key, const char* subkey)
{
    return OpenPath(root, key, subkey, TRUE);
}

BOOL cReg::CreateIn(const cReg* parent, const char* subkey)
{
    // A null parent returns before OpenPath runs, so unlike an empty subkey it keeps the key held
    // before.
    return parent ? Create(parent->hKey, nullptr, subkey) : FALSE;
}

BOOL cReg::Open(HKEY root, const char* key, const char* subkey)
{
    return OpenPath(root, key, subkey, FALSE);
}

BOOL cReg::OpenIn(const cReg* parent, const char* subkey)
{
    return parent ? Open(parent->hKey, nullptr, subkey) : FALSE;
}

void cReg::Close()
{
    if (!hKey)
        return;
    RegCloseKey(hKey);
    hKey = nullptr;
    bCreated = FALSE;
}

BOOL cReg::WriteDword(const char* name, DWORD value)
{
    if (!hKey)
        return FALSE;
    (void)RegSetValueExA(hKey, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    return TRUE;
}

BOOL cReg::WriteBool(const char* name, BOOL value)
{
    // Any nonzero value is stored as 1, so 7 is stored as 1.
    return WriteDword(name, value ? 1 : 0);
}

BOOL cReg::WriteInt(const char* name, int value)
{
    // Stored as the two's complement bit pattern: -3 becomes 0xFFFFFFFD.
    return WriteDword(name, (DWORD)value);
}

BOOL cReg::WriteString(const char* name, const char* value)
{
    if (!hKey)
        return FALSE;
    // The count includes the NUL; a null value stores an empty REG_SZ of zero bytes.
    DWORD cb = value ? (DWORD)strlen(value) + 1 : 0;
    (void)RegSetValueExA(hKey, name, 0, REG_SZ, (const BYTE*)(value ? value : ""), cb);
    return TRUE;
}

BOOL cReg::WriteBinary(const char* name, const void* data, int cb)
{
    // A null block or a negative count is rejected before anything is written.
    if (!hKey || !data || cb < 0)
        return FALSE;
    (void)RegSetValueExA(hKey, name, 0, REG_BINARY, (const BYTE*)data, (DWORD)cb);
    return TRUE;
}

DWORD cReg::ReadDword(const char* name, DWORD def) const
{
    if (!hKey)
        return def;
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    // The default also comes back for a value of another type, and for a REG_DWORD longer than
    // four bytes, which reports ERROR_MORE_DATA instead of success.
    if (RegQueryValueExA(hKey, name, nullptr, &dwType, (BYTE*)&dwValue, &cb) != ERROR_SUCCESS || dwType != REG_DWORD)
        return def;
    return dwValue;
}

// The bounds may be given in either order.
template <typename T>
static T ClampToRange(T v, T lo, T hi)
{
    if (hi < lo) {
        T t = lo;
        lo = hi;
        hi = t;
    }
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

DWORD cReg::ReadDwordInRange(const char* name, DWORD def, DWORD lo, DWORD hi) const
{
    // The comparison is unsigned: a stored 0xFFFFFFFF held to 0..10 gives 10, and so does a stored
    // -3. The default is clamped as well.
    return ClampToRange(ReadDword(name, def), lo, hi);
}

BOOL cReg::ReadBool(const char* name, BOOL def) const
{
    // Any nonzero result, the default included, becomes 1.
    return ReadDword(name, (DWORD)def) ? 1 : 0;
}

int cReg::ReadInt(const char* name, int def) const
{
    return (int)ReadDword(name, (DWORD)def);
}

int cReg::ReadIntInRange(const char* name, int def, int lo, int hi) const
{
    // The comparison is signed: a stored 0xFFFFFFFF reads as -1 and clamps to the lower bound.
    return ClampToRange(ReadInt(name, def), lo, hi);
}

char* cReg::ReadString(const char* name, const char* def, char* buf, DWORD size) const
{
    char* pszResult = buf;
    DWORD cbBuffer = size;
    DWORD dwType = 0;
    if (hKey) {
        DWORD cbStored = 0;
        bool bStored = true;
        // Allocating mode: the stored size is queried first, and a missing value or one of another
        // type leaves the result null so that the default decides.
        if (!pszResult) {
            bStored = RegQueryValueExA(hKey, name, nullptr, &dwType, nullptr, &cbStored) == ERROR_SUCCESS &&
                      dwType == REG_SZ;
            if (bStored) {
                // The extra byte terminates a stored string that lacks its own NUL.
                cbBuffer = Max(cbStored + 1, size);
                pszResult = (char*)GlobalAlloc(GPTR, cbBuffer);
                if (!pszResult)
                    return nullptr;
            }
        }
        // A caller buffer of size 0 skips the read and goes straight to the default.
        if (bStored && cbBuffer > 0) {
            DWORD cb = cbBuffer;
            LONG lResult = RegQueryValueExA(hKey, name, nullptr, &dwType, (BYTE*)pszResult, &cb);
            if ((lResult == ERROR_SUCCESS || lResult == ERROR_MORE_DATA) && dwType == REG_SZ) {
                // A value longer than the buffer, or stored without its NUL,
                // still comes back terminated inside the buffer.
                DWORD cchEnd = lResult == ERROR_SUCCESS && cb < cbBuffer ? cb : cbBuffer - 1;
                pszResult[cchEnd] = '\0';
                return pszResult;
            }
        }
    }
    // Without a default the caller's buffer is returned as it is, or null in allocating mode.
    if (!def)
        return pszResult;
    if (!pszResult) {
        // The block fits the default and is at least size bytes: "de" with size 0 gives 3 bytes
        // and with size 10 gives 10.
        cbBuffer = Max((DWORD)strlen(def) + 1, size);
        pszResult = (char*)GlobalAlloc(GPTR, cbBuffer);
        if (!pszResult)
            return nullptr;
    }
    if (cbBuffer > 0)
        lstrcpynA(pszResult, def, (int)cbBuffer);
    return pszResult;
}

char* cReg::ReadStringAlloc(const char* name, const char* def) const
{
    return ReadString(name, def, nullptr, 0);
}

char* cReg::ReadPath(const char* name, const char* def, char* buf, DWORD size) const
{
    char* pszPath = ReadString(name, def, buf, size);
    // The stored value and the default are both stripped.
    StripTrailingBackslashes(pszPath);
    return pszPath;
}

char* cReg::ReadPathAlloc(const char* name, const char* def) const
{
    char* pszPath = ReadStringAlloc(name, def);
    StripTrailingBackslashes(pszPath);
    return pszPath;
}

void* cReg::ReadBinary(const char* name, const void* def, void* buf, DWORD size) const
{
    BYTE* pResult = (BYTE*)buf;
    DWORD cbBuffer = size;
    DWORD dwType = 0;
    if (hKey) {
        DWORD cbStored = 0;
        bool bStored = true;
        if (!pResult) {
            bStored = RegQueryValueExA(hKey, name, nullptr, &dwType, nullptr, &cbStored) == ERROR_SUCCESS &&
                      dwType == REG_BINARY;
            if (bStored) {
                // The block fits the whole stored value even when it is larger than size: 80
                // stored bytes with size 60 give 80 bytes. A zero-byte value still gets a one-byte
                // block.
                cbBuffer = Max(cbStored, size);
                pResult = (BYTE*)GlobalAlloc(GPTR, cbBuffer ? cbBuffer : 1);
                if (!pResult)
                    return nullptr;
            }
        }
        if (bStored) {
            DWORD cb = cbBuffer;
            LONG lResult = RegQueryValueExA(hKey, name, nullptr, &dwType, pResult, &cb);
            // A value longer than a caller buffer, which reports ERROR_MORE_DATA, is accepted too.
            if ((lResult == ERROR_SUCCESS || lResult == ERROR_MORE_DATA) && dwType == REG_BINARY)
                return pResult;
        }
    }
    if (!def)
        return pResult;
    if (!pResult) {
        // The default is taken to be size bytes long; a size of 0 gets a one-byte block and copies
        // nothing.
        pResult = (BYTE*)GlobalAlloc(GPTR, size ? size : 1);
        if (!pResult)
            return nullptr;
    }
    memcpy(pResult, def, size);
    return pResult;
}

void* cReg::ReadBinaryAlloc(const char* name, const void* def, DWORD size) const
{
    return ReadBinary(name, def, nullptr, size);
}
