#pragma once

#include "Classes.h"
#include "SysUtils.h"

// TIniFile: an INI text file read and written through the system's
// private-profile functions, one call per value. Integers read as decimal, or
// as hexadecimal after "0x"/"0X" or "$"; a value that is no number gives the
// default. A write that fails raises "Unable to write to " + the file name.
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
    std::string fileName_;
};
