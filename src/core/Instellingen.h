#pragma once
// The settings store. On Windows the registry; elsewhere INI files that mirror its keys:
//   current user, Software\<maker>\<program>\<section>  ->  <XDG config>/<maker>/<program>.ini [section]
//   machine, <first>\<rest>                            ->  <machine folder>/<first>.ini [rest]
// so the fallback logon name NETWORK\LOGON\username lives in /etc/xdg/NETWORK.ini, [LOGON].
// The machine folder is fixed: never one the environment chooses (XDG_CONFIG_DIRS is every
// user's own to set, and these files decide who he is and which database he uses).

#include <QString>

enum class Wortel { HuidigeGebruiker, Machine };

// The folder of the machine-wide files: /etc/xdg (on Windows the common application data).
QString VasteMachineMap();

class Instellingen {
public:
    // `machineMap`: another folder for the machine-wide files, for tests only.
    explicit Instellingen(QString machineMap = VasteMachineMap())
        : machineMap_(std::move(machineMap))
    {
    }
    virtual ~Instellingen() = default;
    // One string value; empty when the key or value is missing or longer than 255 characters.
    virtual QString LeesRegistry(Wortel wortel, const QString& subsleutel, const QString& naam) const;
    // Write one string value, creating the key when needed. Failures are not reported.
    virtual void SchrijfRegistry(Wortel wortel, const QString& subsleutel, const QString& naam,
                                 const QString& tekst);

    QString LeesInstelling(const QString& sectie, const QString& naam) const;
    void SchrijfInstelling(const QString& sectie, const QString& naam, const QString& tekst);

    static QString programmaSleutel(const QString& sectie);  // Software\TARVEN\<program>\<section>

private:
    QString machineMap_;
};

// Deployment settings: one read-only file per site, <machine folder>/TARVEN/<program>.ini,
// section [deployment]: /etc/xdg/TARVEN/dagrol.ini.
struct Inzet {
    QString database;     // file path or postgresql:// address; empty = beside the program
    QString helpserver;   // host of the help web server
    QString maildomein;   // mail domain of the notification sender
    QString ontvanger;    // recipient of the change notification
    QString smtpserver;   // mail server: host, optionally ":port" (25 when none)
    bool smtptls = false; // use STARTTLS where the mail server offers it
    QString dienstadres;        // the calendar service's address and port (host:port)
    QString dienstcertificaat;  // its TLS certificate chain (PEM file)
    QString dienstsleutel;      // the certificate's private key (PEM file)

    static Inzet lees(const QString& machineMap = VasteMachineMap());
    // Where it is read from.
    static QString bestand(const QString& machineMap = VasteMachineMap());
};
