#include "IniFiles.h"

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const {
    char buffer[1024];
    DWORD length = GetPrivateProfileStringA(Section.c_str(), Ident.c_str(), Default.c_str(), buffer, sizeof buffer,
                                            fileName_.c_str());
    return std::string(buffer, length);
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
    int value;
    return TryStrToInt(ReadString(Section, Ident, ""), value) ? value : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    if (!WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), fileName_.c_str()))
        throw Exception("Unable to write to " + fileName_);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
    WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}
