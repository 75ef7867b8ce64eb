#include "week/Opstart.h"

#include "core/Programma.h"
#include "core/Toestand.h"
#include "store/Bestandsrechten.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QDir>

QString DatabaseAdres(const QString& opdrachtregel, const QString& inzet)
{
    if (!opdrachtregel.isEmpty()) return opdrachtregel;
    if (!inzet.isEmpty()) return inzet;
    return QDir(Programma::map()).filePath(QStringLiteral("mdb/") + Programma::naam() + QStringLiteral(".mdb"));
}

Resultaat<std::unique_ptr<Database>> OpenDatabaseBestand(const QString& adres)
{
    auto db = Database::open(adres);
    if (!db) return db.fout();
    if (!HeeftGedeeldeTabellen(**db))
        return Fout{{}, QStringLiteral("'%1' is geen Dagrol-database: de gedeelde tabellen ontbreken.").arg(adres)};
    return db;
}

QString AlleenTeLezen(const Database& db)
{
    return db.soort() == Database::Soort::SQLite ? ControleerSchrijfbaar(db.adres()) : QString();
}

QString FoutMelding(const Fout& fout, const QString& module)
{
    return fout.melding() + QStringLiteral(" in module ") + module;
}

Resultaat<bool> IsBeheerder(Toestand& t, const QString& usernaam)
{
    t.BeheerderSectie.clear();
    auto r = ZoekBeheerder(*t.GedeeldeDatabase, usernaam);
    if (!r) return r.fout();
    if (!*r) return false;
    t.BeheerderSectie = **r;
    return true;
}

Resultaat<bool> HaalMedewerkerOp(Toestand& t)
{
    auto r = ZoekMedewerker(*t.GedeeldeDatabase, t.GetoondeGebruiker);
    if (!r) return r.fout();
    if (!*r) return false;
    t.GetoondeNaam = (*r)->naam;
    return true;
}

Gelukt RegistreerEersteGebruiker(Database& db, const QString& usernaam, const QString& naam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    // The tables first (their own transaction): a second try after a failure finds them.
    Gelukt g = MaakOntbrekendeGebruikersTabellen(db, usernaam);
    if (!g) return g;
    Transactie t(db);
    if (!t.begonnen()) return t.begonnen();
    auto heeft = HeeftMedewerkers(db);
    if (!heeft) return heeft.fout();
    if (*heeft) return {};  // another copy registered its user first
    g = VoegMedewerkerToe(db, {QStringLiteral("1"), naam, usernaam, QString(), QString()});
    if (!g) return g;
    g = VoegBeheerderToe(db, usernaam, QString());
    if (!g) return g;
    return t.bevestig();
}

MenuZichtbaarheid ZichtbaarheidVoor(const std::optional<QString>& sectie)
{
    if (!sectie) return {};
    const bool alle = sectie->isEmpty();
    return {alle, alle, true, true};
}

QList<Medewerker> DagrolMedewerkers(const QList<Medewerker>& medewerkers, int k, const QString& sectie)
{
    QList<Medewerker> gekozen;
    for (qsizetype i = qMax(k, 0); i < medewerkers.size(); ++i)
        if (sectie.isEmpty() || medewerkers[i].sectie == sectie) gekozen << medewerkers[i];
    return gekozen;
}

QStringList DagrolNamen(const QList<Medewerker>& medewerkers, int k, const QString& sectie)
{
    QStringList namen;
    for (const Medewerker& m : DagrolMedewerkers(medewerkers, k, sectie)) namen << m.naam;
    return namen;
}
