// TSettingsReader: reads that fall back to the default on a bad value and report the errors afterwards.
#include "options/SettingsStore.h"

#include <Forms.h>

// Only ERegistryException is turned into the default value. Its message is kept for ShowErrors,
// and any other exception still propagates to the caller.
template <class T, class Read>
T TSettingsReader::Tolerant(Read ReadValue, T Default) {
    try {
        return ReadValue();
    } catch (const ERegistryException& e) {
        errors_.push_back(e.what());
        return Default;
    }
}

std::string TSettingsReader::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
    return Tolerant([&] { return store_.ReadString(Section, Ident, Default); }, Default);
}

int TSettingsReader::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
    return Tolerant([&] { return store_.ReadInteger(Section, Ident, Default); }, Default);
}

bool TSettingsReader::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
    return Tolerant([&] { return store_.ReadBool(Section, Ident, Default); }, Default);
}

void TSettingsReader::ShowErrors() {
    // Swapping the kept errors out first leaves errors_ empty. A second call then shows nothing,
    // and errors recorded during the showing wait for the next call.
    std::vector<std::string> errors;
    errors.swap(errors_);
    for (const std::string& error : errors) Application->ShowException(ERegistryException(error));
}
