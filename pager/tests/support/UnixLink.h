// UnixLink, a symbolic link made and removed from the Unix side, as Wine makes a prefix's Desktop link.
#pragma once

#include <string>

// A Unix symbolic link to the existing folder Target (a Windows path), for as
// long as the object lives. Wine has no Windows call that makes one, so the
// link is made and removed by Unix's own tools, as a prefix's Desktop link is
// made; removing it never touches what it points to.
class UnixLink {
public:
    // A link at the Windows path Link, a new name in an existing folder.
    UnixLink(const std::string& Link, const std::string& Target);
    // A drive letter whose root is Target: one more of Wine's drive links.
    UnixLink(char Drive, const std::string& Target);
    ~UnixLink();
    UnixLink(const UnixLink&) = delete;
    UnixLink& operator=(const UnixLink&) = delete;

    // The link as Windows names it ("T:\" for a drive); empty when it could not be made.
    const std::string& Path() const { return path_; }

private:
    void Make(const std::string& UnixTarget, const std::string& Seen);
    std::string unixLink_;
    std::string path_;
};

// A drive letter that names no drive now, or 0 when every letter is taken.
char FreeDriveLetter();
