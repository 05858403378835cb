// TIniFile, an INI text file read in one parse and written value by value.
#pragma once

#include "Classes.h"
#include "SysUtils.h"

#include <vector>

// TIniFile: an INI text file. Writes go through the system's private-profile
// functions, one call per value, so a file keeps its own order and whatever
// else it holds. Reads parse the file once, as those functions read it
// (sections and keys without regard to case, the first of a name counts,
// blanks around names and values dropped, values up to 1023 characters):
// under Wine each private-profile read costs about as much as the whole parse.
// Integers read as decimal, or as hexadecimal after "0x"/"0X" or "$"; a value
// that is no number gives the default. A write that fails raises
// "Unable to write to " + the file name. Only a file on a disk is read or
// written: a device name reads as an empty file and refuses every write.
class TIniFile : public TObject {
public:
    explicit TIniFile(const std::string& FileName) : fileName_(FileName) {}

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

private:
    // The value of Ident in Section, or nullptr; the file is read at the first call.
    const std::string* Find(const std::string& Section, const std::string& Ident) const;

    std::string fileName_;
    struct Entry {
        std::string Section, Ident, Value;  // names in lower case
    };
    mutable std::vector<Entry> entries_;
    mutable bool loaded_ = false;
};
