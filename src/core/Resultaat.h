#pragma once
// An expected value or an error, for failures that are part of normal life (a database that
// fails, a text that is not a date). Only the window layer turns an error into a message.

#include <QString>
#include <utility>
#include <variant>

// What failed: the command line's exit code follows it, so a refusal is never taken for a
// database that fails because it carries no engine error number.
enum class FoutSoort {
    Database,   // the database cannot be opened or fails (also a file or device that fails)
    Geweigerd,  // a rule says no: a right the user lacks, a name already in use
    Invoer,     // a value that cannot be taken: not a date, an address with a password
};

struct Fout {
    QString nummer;  // the engine's error number, where there is one
    QString tekst;
    FoutSoort soort = FoutSoort::Database;

    static Fout geweigerd(QString tekst) { return {{}, std::move(tekst), FoutSoort::Geweigerd}; }
    static Fout invoer(QString tekst) { return {{}, std::move(tekst), FoutSoort::Invoer}; }
    // The message text: number, a space, the description (the form the program's messages use).
    QString melding() const { return nummer.isEmpty() ? tekst : nummer + QLatin1Char(' ') + tekst; }
};

template <class T>
class [[nodiscard]] Resultaat {
public:
    Resultaat(T waarde) : m_(std::move(waarde)) {}
    Resultaat(Fout fout) : m_(std::move(fout)) {}
    bool ok() const { return m_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& waarde() { return std::get<0>(m_); }
    const T& waarde() const { return std::get<0>(m_); }
    T& operator*() { return waarde(); }
    T* operator->() { return &waarde(); }
    const Fout& fout() const { return std::get<1>(m_); }

private:
    std::variant<T, Fout> m_;
};

template <>
class [[nodiscard]] Resultaat<void> {
public:
    Resultaat() = default;
    Resultaat(Fout fout) : fout_(std::move(fout)), ok_(false) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Fout& fout() const { return fout_; }

private:
    Fout fout_;
    bool ok_ = true;
};

using Gelukt = Resultaat<void>;
