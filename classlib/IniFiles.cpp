// TIniFile: parsing an INI file for reads and writing values through the private-profile functions.
#include "IniFiles.h"

#include "DiskFiles.h"

#include <algorithm>

namespace {

std::string Trim(const std::string& Text) {
    // Spaces, tabs and carriage returns go from both ends, so a CRLF line loses its '\r'; an
    // all-blank text gives "".
    size_t first = Text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return Text.substr(first, Text.find_last_not_of(" \t\r") - first + 1);
}

std::string Lower(std::string Text) {
    // Only ASCII A to Z are lowered, so names match without regard to case for those letters
    // alone.
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

std::string ReadWholeFile(const std::string& FileName) {
    std::string text;
    HANDLE file = OpenDiskFile(FileName);
    // A file that cannot be opened reads as empty text; reading stops at the first failed or
    // zero-byte read.
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

}  // namespace

const std::string* TIniFile::Find(const std::string& Section, const std::string& Ident) const {
    if (!loaded_) {
        // loaded_ is set before parsing, so an unreadable or empty file is not tried again until a
        // write clears it.
        loaded_ = true;
        std::string text = ReadWholeFile(fileName_), section;
        bool inSection = false;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = Trim(text.substr(start, end - start));
            // Skips the newline; a last line without one ends at text.size().
            start = end + 1;
            if (!line.empty() && line[0] == '[') {
                size_t close = line.find(']');
                // "[Main]" gives "main"; a header with no ']' takes the rest of the line, so
                // "[Main" also gives "main".
                section = Lower(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
                inSection = true;
                continue;
            }
            size_t equals = line.find('=');
            // Lines before the first header, and lines with no '=', are skipped.
            if (!inSection || equals == std::string::npos) continue;
            std::string value = Trim(line.substr(equals + 1));
            // A value in matching quotes is read without them.
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
                value = value.substr(1, value.size() - 2);
            // The cut to 1023 characters comes after the quotes are removed.
            if (value.size() > 1023) value.resize(1023);
            entries_.push_back({section, Lower(Trim(line.substr(0, equals))), value});
        }
    }
    const std::string section = Lower(Section), ident = Lower(Ident);
    // Only the first section of a name is read.
    auto first = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Section == section; });
    // The scan stops at the first entry of another section, so a later section of the same name is
    // never reached; of duplicate keys the first wins.
    for (auto it = first; it != entries_.end() && it->Section == section; ++it)
        if (it->Ident == ident) return &it->Value;
    return nullptr;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const {
    const std::string* value = Find(Section, Ident);
    // A missing key gives Default; a key with an empty value gives "".
    return value ? *value : Default;
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
    int value;
    // "" as the default makes a missing key fail TryStrToInt just as a non-number does, giving
    // Default.
    return TryStrToInt(ReadString(Section, Ident, ""), value) ? value : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
    // Any nonzero integer reads as true; text such as "true" is no number and gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    // The cached parse is dropped so that the next read loads the file again and sees this write.
    loaded_ = false;
    entries_.clear();
    // The system writes into a device as into a file and reports success.
    if (!WritableFile(fileName_) || !WritePrivateProfileStringA(Section.c_str(), Ident.c_str(), Value.c_str(), fileName_.c_str()))
        throw Exception("Unable to write to " + fileName_);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
    // Written in decimal, which ReadInteger reads back.
    WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
    // Written as "1" or "0", which ReadBool reads back through ReadInteger.
    WriteString(Section, Ident, Value ? "1" : "0");
}
