#pragma once
// What can be a user name: a logon name names the user's own tables, so the rule is one for the
// logon, the user administration and the store.

#include <QString>

// A user name has at most this many characters: the platform's own limit for logon names.
inline constexpr int MaxGebruikersnaamLengte = 32;

// The pseudo-user that owns the organisation-wide mandatory leave days.
inline const QString ZebGebruiker = QStringLiteral("zeb");

// Empty when the name can be a user name (and so name tables), else the reason in Dutch. Whether
// the names of his tables fit the engine is for ControleerNieuweTabellen (Schema.h).
QString ControleerGebruikersnaam(const QString& usernaam);
