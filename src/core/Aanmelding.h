#pragma once
// The logon name of the operating-system account running the program; never an environment
// variable, which any process can set.

#include <QString>

class Instellingen;

class Aanmelding {
public:
    virtual ~Aanmelding() = default;
    virtual QString logonNaam() const;
};

// AangemeldeGebruiker: the account name when it has 1 to 32 characters (cut at a NUL), else the
// machine-wide value NETWORK\LOGON\username when it can be a user name, else empty.
QString BepaalGebruikersnaam(const Aanmelding& aanmelding, const Instellingen& instellingen);
