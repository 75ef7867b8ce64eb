#include "store/DienstOpslag.h"

#include "store/Database.h"
#include "store/Records.h"
#include "store/TabelNaam.h"

#include <QStringList>

namespace {

QChar eerste(const QVariant& v)
{
    const QString t = v.toString();
    return t.isEmpty() ? QChar() : t.front();
}

bool isPg(const Database& db) { return db.soort() == Database::Soort::PostgreSQL; }

// A user name inside a trigger's text, which takes no parameters: a string literal with every
// quote doubled. Only for names that passed ControleerGebruikersnaam.
QString letterlijk(const QString& tekst)
{
    return QLatin1Char('\'') + QString(tekst).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

Gelukt voerUit(Database& db, const QStringList& opdrachten)
{
    for (const QString& sql : opdrachten)
        if (Gelukt g = db.opdracht(sql); !g) return g;
    return {};
}

// PostgreSQL: one function per kind of table, each trigger handing it the owner's name.
QStringList pgFuncties()
{
    const auto functie = [](const char* naam, const QString& velden, const QString& oud,
                            const QString& nieuw) {
        return QStringLiteral(
                   "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                   "IF TG_OP <> 'INSERT' THEN INSERT INTO dienstwijzigingen (%2) VALUES (%3); END IF; "
                   "IF TG_OP <> 'DELETE' THEN INSERT INTO dienstwijzigingen (%2) VALUES (%4); END IF; "
                   "RETURN NULL; END $f$")
            .arg(QLatin1String(naam), velden, oud, nieuw);
    };
    return {functie("dienst_noteer_afspraak", QStringLiteral("usernaam, soort, datum, starttijd"),
                    QStringLiteral("TG_ARGV[0], 'a', OLD.datum, OLD.starttijd"),
                    QStringLiteral("TG_ARGV[0], 'a', NEW.datum, NEW.starttijd")),
            functie("dienst_noteer_notitie", QStringLiteral("usernaam, soort, datum, tekst"),
                    QStringLiteral("TG_ARGV[0], 'n', OLD.datum, OLD.opmerkingen"),
                    QStringLiteral("TG_ARGV[0], 'n', NEW.datum, NEW.opmerkingen")),
            functie("dienst_noteer_verlof", QStringLiteral("usernaam, soort, datum"),
                    QStringLiteral("OLD.usernaam, 'v', OLD.datum"),
                    QStringLiteral("NEW.usernaam, 'v', NEW.datum"))};
}

QString pgTrigger(const QString& tabel, const char* functie, const QString& argument)
{
    return QStringLiteral("CREATE OR REPLACE TRIGGER dienst AFTER INSERT OR UPDATE OR DELETE ON %1 "
                          "FOR EACH ROW EXECUTE FUNCTION %2(%3)")
        .arg(tabel, QLatin1String(functie), argument);
}

// SQLite: three triggers per table, named after it; `oud` and `nieuw` are the logged values.
QStringList sqliteTriggers(const QString& naam, const QString& tabel, const QString& velden,
                           const QString& oud, const QString& nieuw)
{
    const auto trigger = [&](const char* wanneer, const char* achtervoegsel, const QStringList& waarden) {
        QString lichaam;
        for (const QString& w : waarden)
            lichaam += QStringLiteral("INSERT INTO dienstwijzigingen (%1) VALUES (%2); ").arg(velden, w);
        return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 BEGIN %4END")
            .arg(CiteerNaam(QStringLiteral("dienst_") + naam + QLatin1String(achtervoegsel)),
                 QLatin1String(wanneer), tabel, lichaam);
    };
    return {trigger("INSERT", "_in", {nieuw}), trigger("DELETE", "_uit", {oud}),
            trigger("UPDATE", "_wijzig", {oud, nieuw})};
}

QStringList sqliteOpdrachten(const QString& usernaam, const QString& afspraken, const QString& notities)
{
    const QString wie = letterlijk(usernaam);
    QStringList uit;
    uit << sqliteTriggers(usernaam, afspraken, QStringLiteral("usernaam, soort, datum, starttijd"),
                          wie + QStringLiteral(", 'a', OLD.datum, OLD.starttijd"),
                          wie + QStringLiteral(", 'a', NEW.datum, NEW.starttijd"));
    uit << sqliteTriggers(NotitiesTabelNaam(usernaam), notities,
                          QStringLiteral("usernaam, soort, datum, tekst"),
                          wie + QStringLiteral(", 'n', OLD.datum, OLD.opmerkingen"),
                          wie + QStringLiteral(", 'n', NEW.datum, NEW.opmerkingen"));
    uit << sqliteTriggers(QStringLiteral("afwezigheid"), QStringLiteral("afwezigheid"),
                          QStringLiteral("usernaam, soort, datum"),
                          QStringLiteral("OLD.usernaam, 'v', OLD.datum"),
                          QStringLiteral("NEW.usernaam, 'v', NEW.datum"));
    return uit;
}

DienstNaam alsNaam(const Rij& r)
{
    return {r[0].toString(), r[1].toString(), eerste(r[2]), Database::leesDatum(r[3]),
            r[4].toString()};
}

Resultaat<QList<DienstNaam>> alsNamen(Resultaat<Rijen>&& rijen)
{
    if (!rijen) return rijen.fout();
    QList<DienstNaam> uit;
    for (const Rij& r : *rijen) uit << alsNaam(r);
    return uit;
}

}  // namespace

Gelukt MaakDienstTabellen(Database& db)
{
    const QString volgnummer = isPg(db) ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                        : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    QStringList sql{
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstwachtwoorden (usernaam TEXT NOT NULL PRIMARY KEY, "
                       "hash TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstwijzigingen (volgnummer %1, usernaam TEXT NOT NULL, "
                       "soort TEXT NOT NULL, datum DATE, starttijd TIME, tekst TEXT)")
            .arg(volgnummer),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstwijzigingen_usernaam ON dienstwijzigingen "
                       "(usernaam, volgnummer)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstnamen (usernaam TEXT NOT NULL, naam TEXT NOT NULL, "
                       "uid TEXT NOT NULL, soort TEXT NOT NULL, datum DATE NOT NULL, sleutel TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstnamen_naam ON dienstnamen (usernaam, naam)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstnamen_datum ON dienstnamen (usernaam, datum)"),
    };
    if (isPg(db)) sql << pgFuncties();
    return db.transactie([&]() -> Gelukt { return voerUit(db, sql); });
}

Resultaat<bool> VolgtWijzigingen(Database& db, const QString& usernaam)
{
    const QStringList tabellen{usernaam, NotitiesTabelNaam(usernaam), QStringLiteral("afwezigheid")};
    Resultaat<Rijen> r = isPg(db)
        ? db.lees(QStringLiteral("SELECT count(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                 "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                                 "current_schema() AND t.tgname = 'dienst' AND c.relname IN (?, ?, ?)"),
                  {tabellen[0], tabellen[1], tabellen[2]})
        : db.lees(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name "
                                 "IN (?, ?, ?) AND (name LIKE 'dienst\\_%' ESCAPE '\\')"),
                  {tabellen[0], tabellen[1], tabellen[2]});
    if (!r) return r.fout();
    const int verwacht = isPg(db) ? 3 : 9;
    return !r->isEmpty() && r->front()[0].toInt() >= verwacht;
}

Gelukt VolgWijzigingen(Database& db, const QString& usernaam)
{
    auto afspraken = AfsprakenTabel(db, usernaam);
    if (!afspraken) return afspraken.fout();
    auto notities = NotitiesTabel(db, usernaam);
    if (!notities) return notities.fout();
    const QStringList sql =
        isPg(db) ? QStringList{pgTrigger(*afspraken, "dienst_noteer_afspraak", letterlijk(usernaam)),
                               pgTrigger(*notities, "dienst_noteer_notitie", letterlijk(usernaam)),
                               pgTrigger(QStringLiteral("afwezigheid"), "dienst_noteer_verlof", {})}
                 : sqliteOpdrachten(usernaam, *afspraken, *notities);
    return db.transactie([&]() -> Gelukt {
        auto al = VolgtWijzigingen(db, usernaam);
        if (!al) return al.fout();
        if (*al) return {};
        return voerUit(db, sql);
    });
}

Resultaat<qint64> LaatsteWijziging(Database& db, const QString& usernaam)
{
    auto r = db.lees(QStringLiteral("SELECT max(volgnummer) FROM dienstwijzigingen WHERE usernaam IN (?, ?)"),
                     {usernaam, ZebGebruiker});
    if (!r) return r.fout();
    return r->isEmpty() ? qint64(0) : r->front()[0].toLongLong();
}

Resultaat<QList<DienstWijziging>> LeesWijzigingenSinds(Database& db, const QString& usernaam, qint64 sinds)
{
    auto r = db.lees(QStringLiteral("SELECT volgnummer, soort, usernaam, datum, starttijd, tekst FROM "
                                    "dienstwijzigingen WHERE usernaam IN (?, ?) AND volgnummer > ? "
                                    "ORDER BY volgnummer"),
                     {usernaam, ZebGebruiker, sinds});
    if (!r) return r.fout();
    QList<DienstWijziging> uit;
    for (const Rij& rij : *r)
        uit << DienstWijziging{rij[0].toLongLong(), eerste(rij[1]), rij[2].toString(),
                               Database::leesDatum(rij[3]), Database::leesTijd(rij[4]), rij[5].toString()};
    return uit;
}

Resultaat<std::optional<QString>> LeesDienstWachtwoord(Database& db, const QString& usernaam)
{
    auto r = db.lees(QStringLiteral("SELECT hash FROM dienstwachtwoorden WHERE usernaam = ?"), {usernaam});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<QString>();
    return std::optional<QString>(r->front()[0].toString());
}

Gelukt ZetDienstWachtwoord(Database& db, const QString& usernaam, const QString& hash)
{
    return db.transactie([&]() -> Gelukt {
        auto weg = db.schrijf(QStringLiteral("DELETE FROM dienstwachtwoorden WHERE usernaam = ?"), {usernaam});
        if (!weg) return weg.fout();
        auto n = db.schrijf(QStringLiteral("INSERT INTO dienstwachtwoorden (usernaam, hash) VALUES (?, ?)"),
                            {usernaam, hash});
        if (!n) return n.fout();
        return {};
    });
}

Resultaat<QList<DienstNaam>> LeesDienstNamenVanPeriode(Database& db, const QString& usernaam,
                                                       const QDate& van, const QDate& tot)
{
    return alsNamen(db.lees(QStringLiteral("SELECT naam, uid, soort, datum, sleutel FROM dienstnamen WHERE "
                                           "usernaam = ? AND datum >= ? AND datum <= ?"),
                            {usernaam, Database::alsDatum(van), Database::alsDatum(tot)}));
}

Resultaat<QList<DienstNaam>> LeesDienstNamen(Database& db, const QString& usernaam, const QString& naam)
{
    return alsNamen(db.lees(QStringLiteral("SELECT naam, uid, soort, datum, sleutel FROM dienstnamen WHERE "
                                           "usernaam = ? AND naam = ? ORDER BY datum, sleutel"),
                            {usernaam, naam}));
}

Gelukt ZetDienstNamen(Database& db, const QString& usernaam, const QString& naam, const QList<DienstNaam>& rijen)
{
    return db.transactie([&]() -> Gelukt {
        auto weg = db.schrijf(QStringLiteral("DELETE FROM dienstnamen WHERE usernaam = ? AND naam = ?"),
                              {usernaam, naam});
        if (!weg) return weg.fout();
        // A row has one name: a name given now takes it from any older one.
        for (const DienstNaam& r : rijen) {
            auto oud = db.schrijf(QStringLiteral("DELETE FROM dienstnamen WHERE usernaam = ? AND soort = ? AND "
                                                 "datum = ? AND sleutel = ?"),
                                  {usernaam, QString(r.soort), Database::alsDatum(r.datum), r.sleutel});
            if (!oud) return oud.fout();
        }
        Rijen nieuw;
        for (const DienstNaam& r : rijen)
            nieuw << Rij{usernaam, naam, r.uid, QString(r.soort), Database::alsDatum(r.datum), r.sleutel};
        auto n = db.voegRijenToe(QStringLiteral("dienstnamen"),
                                 QStringLiteral("usernaam, naam, uid, soort, datum, sleutel"), nieuw);
        if (!n) return n.fout();
        return {};
    });
}
