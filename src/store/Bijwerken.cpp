#include "store/Bijwerken.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <optional>

namespace {

const QStringList AfspraakVelden{QStringLiteral("datum"), QStringLiteral("starttijd"),
                                 QStringLiteral("eindtijd"), QStringLiteral("omschrijving"),
                                 QStringLiteral("alarm")};
const QStringList NotitieVelden{QStringLiteral("datum"), QStringLiteral("opmerkingen"),
                                QStringLiteral("afgewerkt")};
const QStringList Gedeeld{QStringLiteral("werktijden"), QStringLiteral("afwezigheid"),
                          QStringLiteral("medewerkers"), QStringLiteral("beheerder")};
const QString Notities = QStringLiteral("nogtedoen");

// Any number: it only has to be the same in every copy of the program.
constexpr qint64 BijwerkSlot = 0x4461677231395570;

bool heeftIdentiteit(const Catalogus& c, const QString& tabel, bool afspraken)
{
    const QStringList& v = c.velden[tabel];
    return v.contains(QLatin1String(UidVeld)) &&
           (!afspraken || v.contains(QLatin1String(HerhalingVeld))) &&
           c.namen.contains(IndexNaamOngeciteerd(tabel, QLatin1String(IdentiteitIndex)));
}

Gelukt voegVeldToe(Database& db, const QString& tabel, const char* veld)
{
    return Ruw(db).opdracht(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT")
                                .arg(db.citeer(tabel), db.citeer(QLatin1String(veld))));
}

// Every appointment and note its own identity: the fields uid (and herhaling) at the end of the
// user's tables and the index on uid. Old rows keep the fields empty, so this costs no row
// writes; adding a last field without a default changes only the table's description.
Bijwerkstap identiteit()
{
    return {"identiteit",
            [](const Catalogus& c) {
                for (const QString& t : c.afsprakenTabellen())
                    if (!heeftIdentiteit(c, t, true)) return true;
                for (const QString& t : c.notitiesTabellen())
                    if (!heeftIdentiteit(c, t, false)) return true;
                return false;
            },
            [](Database& db, const Catalogus& c) -> Gelukt {
                const std::pair<QStringList, bool> soorten[2] = {{c.afsprakenTabellen(), true},
                                                                 {c.notitiesTabellen(), false}};
                for (const auto& [tabellen, afspraken] : soorten)
                    for (const QString& t : tabellen) {
                        const QStringList& v = c.velden[t];
                        if (!v.contains(QLatin1String(UidVeld)))
                            if (Gelukt g = voegVeldToe(db, t, UidVeld); !g) return g;
                        if (afspraken && !v.contains(QLatin1String(HerhalingVeld)))
                            if (Gelukt g = voegVeldToe(db, t, HerhalingVeld); !g) return g;
                        if (Gelukt g = MaakIdentiteitIndex(db, t); !g) return g;
                    }
                return {};
            }};
}

// User names of up to 32 characters: on PostgreSQL the shared tables' usernaam fields held 8.
// Making a varchar longer changes only the table's description.
Bijwerkstap langeGebruikersnamen()
{
    return {"lange gebruikersnamen",
            [](const Catalogus& c) { return !c.korteUsernamen.isEmpty(); },
            [](Database& db, const Catalogus& c) -> Gelukt {
                for (auto it = c.korteUsernamen.begin(); it != c.korteUsernamen.end(); ++it) {
                    Gelukt g = Ruw(db).opdracht(
                        QStringLiteral("ALTER TABLE %1 ALTER COLUMN usernaam TYPE VARCHAR(%2)")
                            .arg(db.citeer(it.key()))
                            .arg(MaxGebruikersnaamLengte));
                    if (!g) return g;
                }
                return {};
            }};
}

// The store's own indexes (EigenIndexen) where their names are free: they serve the week refill
// and the free-day search. Creating an index reads its table once; nothing else changes.
QList<QPair<QString, QString>> ontbrekendeIndexen(const Catalogus& c)
{
    QSet<QString> bezet;
    for (const QString& n : c.namen) bezet.insert(n.toCaseFolded());
    QList<QPair<QString, QString>> ontbreekt;
    for (const auto& index : EigenIndexen(c.afsprakenTabellen(), c.velden.contains(QStringLiteral("werktijden")),
                                          c.velden.contains(QStringLiteral("afwezigheid"))))
        if (!bezet.contains(index.first.toCaseFolded())) ontbreekt << index;
    return ontbreekt;
}

Bijwerkstap indexen()
{
    return {"indexen", [](const Catalogus& c) { return !ontbrekendeIndexen(c).isEmpty(); },
            [](Database& db, const Catalogus& c) -> Gelukt {
                for (const auto& index : ontbrekendeIndexen(c))
                    if (Gelukt g = Ruw(db).opdracht(index.second); !g) return g;
                return {};
            }};
}

bool nodig(const Catalogus& c)
{
    for (const Bijwerkstap& s : Bijwerkstappen())
        if (s.nodig(c)) return true;
    return false;
}

}  // namespace

QStringList Catalogus::afsprakenTabellen() const
{
    QStringList uit;
    for (auto it = velden.begin(); it != velden.end(); ++it)
        if (!Gedeeld.contains(it.key()) && !it.key().startsWith(Notities) &&
            ControleerGebruikersnaam(it.key()).isEmpty() &&
            it.value().mid(0, AfspraakVelden.size()) == AfspraakVelden)
            uit << it.key();
    uit.sort();
    return uit;
}

QStringList Catalogus::notitiesTabellen() const
{
    QStringList uit;
    for (auto it = velden.begin(); it != velden.end(); ++it)
        if (it.key().startsWith(Notities) &&
            ControleerGebruikersnaam(it.key().mid(Notities.size())).isEmpty() &&
            it.value().mid(0, NotitieVelden.size()) == NotitieVelden)
            uit << it.key();
    uit.sort();
    return uit;
}

Resultaat<Catalogus> LeesCatalogus(Database& db)
{
    auto velden = db.alleVelden();
    if (!velden) return velden.fout();
    auto namen = db.namen();
    if (!namen) return namen.fout();
    Catalogus c{*velden, QSet<QString>(namen->begin(), namen->end()), {}};
    if (db.soort() == Database::Soort::PostgreSQL) {
        // varchar(n) keeps n + 4 in atttypmod; -1 is no limit at all.
        auto r = Ruw(db).lees(
            QStringLiteral(
                "SELECT c.relname, a.atttypmod - 4 FROM pg_attribute a "
                "JOIN pg_class c ON c.oid = a.attrelid "
                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                "AND c.relname IN ('werktijden', 'afwezigheid', 'medewerkers', 'beheerder') "
                "AND a.attname = 'usernaam' AND a.atttypmod > 0 AND a.atttypmod - 4 < ?"),
            {MaxGebruikersnaamLengte});
        if (!r) return r.fout();
        for (const Rij& rij : *r) c.korteUsernamen.insert(rij[0].toString(), rij[1].toInt());
    }
    return c;
}

const QList<Bijwerkstap>& Bijwerkstappen()
{
    static const QList<Bijwerkstap> stappen{identiteit(), langeGebruikersnamen(), indexen()};
    return stappen;
}

Resultaat<bool> WerkDatabaseBij(Database& db)
{
    auto voor = LeesCatalogus(db);
    if (!voor) return voor.fout();
    if (!nodig(*voor)) return false;
    return db.transactie([&]() -> Resultaat<bool> {
        // Copies that start together take turns; SQLite's transaction holds the write lock
        // from its start already. The catalogue is then read again: the copy before may have
        // done it all.
        if (db.soort() == Database::Soort::PostgreSQL) {
            auto slot = Ruw(db).lees(
                QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(?)) s"), {BijwerkSlot});
            if (!slot) return slot.fout();
        }
        bool gewijzigd = false;
        std::optional<Catalogus> c;  // read again only after a step changed the schema
        for (const Bijwerkstap& stap : Bijwerkstappen()) {
            if (!c) {
                auto gelezen = LeesCatalogus(db);
                if (!gelezen) return gelezen.fout();
                c = std::move(*gelezen);
            }
            if (!stap.nodig(*c)) continue;
            if (Gelukt g = stap.voerUit(db, *c); !g)
                return Fout{g.fout().nummer, QStringLiteral("%1: %2").arg(QLatin1String(stap.naam),
                                                                          g.fout().tekst)};
            c.reset();
            gewijzigd = true;
        }
        return gewijzigd;
    });
}
