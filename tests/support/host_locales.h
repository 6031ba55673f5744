#pragma once

#include <clocale>
#include <string>

namespace quellmar::stratolattice::test {

/// Locales that a host may give its whole process: "C", one with a decimal comma, and Turkish ones, in which
/// "I" and "i" are no pair of cases (in UTF-8 "I" folds to itself, in ISO-8859-9 to the dotless i).
inline constexpr const char* kHostLocales[] = {"C", "de_DE.UTF-8", "tr_TR.UTF-8", "tr_TR.ISO-8859-9"};

/// Gives the whole process the locale `name` for its lifetime, as a host does at start-up, and the previous
/// one back on destruction.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    /// False when the machine lacks the locale (the process keeps the one it had).
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace quellmar::stratolattice::test
