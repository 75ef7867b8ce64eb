#include "store/Kopie.h"

#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace {

const QStringList Gedeeld{QStringLiteral("werktijden"), QStringLiteral("afwezigheid"),
                          QStringLiteral("medewerkers"), QStringLiteral("beheerder")};
const QString Notities = QStringLiteral("nogtedoen");
const QString Notitie = QLatin1String(KopieNotitie);
// Counted in statements of this many tables each.
constexpr int TellenPerOpdracht = 200;

Fout weiger(const QString& tekst) { return Fout::geweigerd(tekst); }

void stap(const KopieVoortgang& v)
{
    if (v.stap) v.stap();
}

// An error of the target while copying: in Dutch, the server's own text after it.
Fout gestopt(const Fout& f)
{
    return {f.nummer, QStringLiteral("De kopie is gestopt: %1. Wat al gekopieerd is, blijft als "
                                     "onvolledige kopie staan; --voortzetten maakt haar af.")
                          .arg(f.tekst)};
}

// The employees whose tables are in the source: an appointment table for every name that can be
// a user name (no user name begins with "nogtedoen"), its to-do table beside it.
Resultaat<QStringList> gebruikersVan(const QStringList& tabellen)
{
    QStringList gebruikers, vreemd;
    for (const QString& t : tabellen) {
        if (Gedeeld.contains(t) || DienstTabellen.contains(t)) continue;
        if (t.startsWith(Notities)) {
            if (!tabellen.contains(t.mid(Notities.size())) || t == Notities) vreemd << t;
        } else if (ControleerGebruikersnaam(t).isEmpty()) {
            gebruikers << t;
        } else {
            vreemd << t;
        }
    }
    if (!vreemd.isEmpty())
        return weiger(
            QStringLiteral(
                "De database bevat tabellen die niet van Dagrol zijn: %1. Er is niets gekopieerd.")
                .arg(vreemd.join(QStringLiteral(", "))));
    return gebruikers;
}

// A table's fields in order with their kinds as the catalogue of the copy names them (date,
// time, bool, text, ...).
struct Vorm {
    QStringList velden;
    QHash<QString, QString> soorten;
};

Resultaat<Vorm> vormVan(Database& doel, const QString& tabel)
{
    auto velden = doel.veldSoorten(tabel);
    if (!velden) return velden.fout();
    Vorm v;
    for (const auto& [veld, soort] : *velden) {
        v.soorten.insert(veld, soort);
        // Numbering fields of the copy are filled by the engine as the rows arrive in order.
        if (veld != QLatin1String(NotitieVolgnummer) && veld != QLatin1String(MedewerkerVolgnummer))
            v.velden << veld;
    }
    return v;
}

// The program's tables as the copy will have them: made in a transaction that is rolled back
// (on a continued copy the shared tables are there already, and the tables of a name no table
// takes yet are made just to be looked at). Keys: the shared tables, "" for an employee's
// appointment table and Notities for his to-do table.
Resultaat<QHash<QString, Vorm>> programmaVormen(Database& doel, bool gedeeldDaar, bool dienst)
{
    QString proef = QStringLiteral("p");
    auto gelezen = doel.namen();
    if (!gelezen) return gelezen.fout();
    const QStringList& namen = *gelezen;
    while (namen.contains(proef, Qt::CaseInsensitive) || namen.contains(NotitiesTabelNaam(proef), Qt::CaseInsensitive))
        proef += QLatin1Char('p');
    EenmaligeTransactie t(doel);
    if (!t.begonnen()) return t.begonnen().fout();
    Gelukt g = gedeeldDaar ? Gelukt() : MaakGedeeldeTabellen(doel);
    if (g) g = MaakGecontroleerdeGebruikersTabellen(doel, {proef});
    if (g && dienst) g = MaakDienstTabellen(doel);
    if (!g) return g.fout();
    QHash<QString, Vorm> vormen;
    QList<QPair<QString, QString>> tabellen{
        {Gedeeld[0], Gedeeld[0]}, {Gedeeld[1], Gedeeld[1]}, {Gedeeld[2], Gedeeld[2]}, {Gedeeld[3], Gedeeld[3]},
        {QString(), proef}, {Notities, NotitiesTabelNaam(proef)}};
    if (dienst)
        for (const QString& t : DienstTabellenVoorKopie) tabellen.append({t, t});
    for (const auto& [soort, tabel] : tabellen) {
        auto v = vormVan(doel, tabel);
        if (!v) return v.fout();
        vormen.insert(soort, *v);
    }
    return vormen;  // the transaction is rolled back
}

QString soortVan(const QString& tabel, const QSet<QString>& gebruikers)
{
    if (Gedeeld.contains(tabel) || DienstTabellenVoorKopie.contains(tabel)) return tabel;
    return gebruikers.contains(tabel) ? QString() : Notities;
}

QString veldLijst(const QStringList& velden)
{
    QStringList geciteerd;
    for (const QString& v : velden) geciteerd << CiteerNaam(v);
    return geciteerd.join(QStringLiteral(", "));
}

// A source value as the copy's field takes it; an error when a date or time does not read as one.
Resultaat<QVariant> omgezet(const QVariant& v, const QString& soort)
{
    if (v.isNull()) return QVariant(v);
    if (soort == QLatin1String("date")) {
        const QDate d = Database::leesDatum(v);
        if (!d.isValid()) return weiger(QStringLiteral("'%1' is geen datum").arg(v.toString()));
        return Database::alsDatum(d);
    }
    if (soort == QLatin1String("time")) {
        const QTime t = Database::leesTijd(v);
        if (!t.isValid()) return weiger(QStringLiteral("'%1' is geen tijd").arg(v.toString()));
        return Database::alsTijd(t);
    }
    if (soort == QLatin1String("bool")) return QVariant(v.toBool());
    return QVariant(v.toString());
}

// The rows of a source table in its row order (the order in which notes and employees were
// added), as the copy takes them.
Resultaat<Rijen> rijenVoorKopie(Database& bron, const QString& tabel, const Vorm& vorm)
{
    auto rijen = Ruw(bron).lees(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                    .arg(veldLijst(vorm.velden), CiteerNaam(tabel), bron.rijId()));
    if (!rijen) return rijen.fout();
    for (qsizetype i = 0; i < rijen->size(); ++i) {
        Rij& rij = (*rijen)[i];
        for (qsizetype k = 0; k < rij.size(); ++k) {
            auto w = omgezet(rij[k], vorm.soorten.value(vorm.velden[k]));
            if (!w)
                return weiger(QStringLiteral("Rij %1 van de tabel '%2', veld %3: %4")
                                  .arg(i + 1)
                                  .arg(tabel, vorm.velden[k], w.fout().tekst));
            rij[k] = *w;
        }
    }
    return rijen;
}

// The shape a source table is copied in: the program's, or without the identity fields at its
// end (a source not yet brought up to date; the copy leaves them empty, the identity of such rows
// follows from the fields that are copied). Empty when the table's fields are others.
std::optional<Vorm> vormVoor(const Vorm& programma, const QStringList& bronVelden)
{
    if (bronVelden.isEmpty() || bronVelden.size() > programma.velden.size()
        || programma.velden.mid(0, bronVelden.size()) != bronVelden)
        return std::nullopt;
    for (const QString& rest : programma.velden.mid(bronVelden.size()))
        if (rest != QLatin1String(UidVeld) && rest != QLatin1String(HerhalingVeld)) return std::nullopt;
    Vorm v = programma;
    v.velden = bronVelden;
    return v;
}

// Every source table before anything is written: the program's fields, and dates and times that
// read (straight from the engine, the values are not needed yet). The shape of each table.
Resultaat<QHash<QString, Vorm>> toetsBron(Database& bron, const QStringList& tabellen,
                                          const QSet<QString>& gebruikers,
                                          const QHash<QString, Vorm>& vormen)
{
    auto alle = bron.alleVelden();
    if (!alle) return alle.fout();
    QHash<QString, Vorm> perTabel;
    for (const QString& tabel : tabellen) {
        const Vorm& programma = vormen[soortVan(tabel, gebruikers)];
        const QStringList velden = alle->value(tabel);
        const auto vorm = vormVoor(programma, velden);
        if (!vorm)
            return weiger(QStringLiteral("De tabel '%1' heeft andere velden (%2) dan Dagrol (%3).")
                              .arg(tabel, velden.join(QStringLiteral(", ")),
                                   programma.velden.join(QStringLiteral(", "))));
        perTabel.insert(tabel, *vorm);
    }
    for (const QString& tabel : tabellen) {
        const Vorm& vorm = perTabel[tabel];
        QList<QPair<int, bool>> tijdVelden;  // position, a date (else a time)
        for (int k = 0; k < vorm.velden.size(); ++k) {
            const QString soort = vorm.soorten.value(vorm.velden[k]);
            if (soort == QLatin1String("date") || soort == QLatin1String("time"))
                tijdVelden.append({k, soort == QLatin1String("date")});
        }
        if (tijdVelden.isEmpty()) continue;
        qint64 rij = 0;
        std::optional<Fout> fout;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(veldLijst(vorm.velden), CiteerNaam(tabel), bron.rijId());
        Gelukt g = Ruw(bron).leesRuw(sql, {}, [&](const RuweRij& r) {
            ++rij;
            if (fout) return;
            for (const auto& [k, datum] : tijdVelden) {
                if (r.isNull(k) || (datum ? r.datum(k).isValid() : r.tijd(k).isValid())) continue;
                fout = weiger(QStringLiteral("Rij %1 van de tabel '%2', veld %3: '%4' is geen %5. "
                                             "Er is niets gekopieerd.")
                                  .arg(rij)
                                  .arg(tabel, vorm.velden[k], r.tekst(k),
                                       datum ? QStringLiteral("datum") : QStringLiteral("tijd")));
                return;
            }
        });
        if (!g) return g.fout();
        if (fout) return *fout;
    }
    return perTabel;
}

Gelukt kopieerTabel(Database& bron, Database& doel, const QString& tabel, const Vorm& vorm)
{
    auto rijen = rijenVoorKopie(bron, tabel, vorm);
    if (!rijen) return rijen.fout();
    auto n = Ruw(doel).voegRijenToe(CiteerNaam(tabel), veldLijst(vorm.velden), *rijen);
    if (!n) return n.fout();
    if (*n != rijen->size())
        return weiger(QStringLiteral("de tabel '%1' kreeg %2 van de %3 rijen").arg(tabel).arg(*n).arg(rijen->size()));
    return {};
}

// The row counts of the tables, a few hundred tables a statement.
Resultaat<QList<qint64>> tel(Database& db, const QStringList& tabellen)
{
    QList<qint64> aantallen(tabellen.size(), -1);
    for (qsizetype van = 0; van < tabellen.size(); van += TellenPerOpdracht) {
        QStringList delen;
        for (qsizetype i = van; i < qMin(tabellen.size(), van + TellenPerOpdracht); ++i)
            delen << QStringLiteral("SELECT %1, count(*) FROM %2").arg(i).arg(CiteerNaam(tabellen[i]));
        auto r = Ruw(db).lees(delen.join(QStringLiteral(" UNION ALL ")));
        if (!r) return r.fout();
        for (const Rij& rij : *r) aantallen[rij[0].toInt()] = rij[1].toLongLong();
    }
    return aantallen;
}

// The note's rows: the source (its file), and each part done: the shared tables, or an
// employee's by his user name.
const QString NotitieBron = QStringLiteral("bron");
const QString NotitieGedeeld = QStringLiteral("gedeeld");
const QString NotitieMedewerker = QStringLiteral("medewerker");

// The parts done in an unfinished copy: "" for the shared tables, else a user name.
Resultaat<QSet<QString>> klaar(Database& doel)
{
    auto r = Ruw(doel).lees(QStringLiteral("SELECT soort, naam FROM %1").arg(CiteerNaam(Notitie)));
    if (!r) return r.fout();
    QSet<QString> delen;
    for (const Rij& rij : *r) {
        if (rij[0].toString() == NotitieGedeeld) delen.insert(QString());
        if (rij[0].toString() == NotitieMedewerker) delen.insert(rij[1].toString());
    }
    return delen;
}

Gelukt noteer(Database& doel, const QString& soort, const QString& naam)
{
    auto n = Ruw(doel).schrijf(
        QStringLiteral("INSERT INTO %1 (soort, naam) VALUES (?, ?)").arg(CiteerNaam(Notitie)),
        {soort, naam});
    if (!n) return n.fout();
    return {};
}

Gelukt noteerKlaar(Database& doel, const QString& deel)
{
    return deel.isEmpty() ? noteer(doel, NotitieGedeeld, NotitieGedeeld) : noteer(doel, NotitieMedewerker, deel);
}

// One part of the employees, in one transaction: their tables made and filled, and noted.
Gelukt kopieerDeel(Database& bron, Database& doel, const QStringList& deel, const QSet<QString>& tabellen,
                   const QHash<QString, Vorm>& perTabel, const std::function<void()>& stap)
{
    EenmaligeTransactie t(doel);
    if (!t.begonnen()) return t.begonnen();
    Gelukt g;
    for (const QString& u : deel) {
        // An employee whose to-do table is missing gets an empty one, as his first start would.
        g = MaakGecontroleerdeGebruikersTabellen(doel, {u});
        if (g) g = kopieerTabel(bron, doel, u, perTabel[u]);
        if (g && tabellen.contains(NotitiesTabelNaam(u)))
            g = kopieerTabel(bron, doel, NotitiesTabelNaam(u), perTabel[NotitiesTabelNaam(u)]);
        if (g) g = noteerKlaar(doel, u);
        if (!g) return g;
    }
    stap();
    if (Gelukt c = t.bevestig(); !c) return c;
    stap();
    return {};
}

}  // namespace

Resultaat<bool> IsLegeDatabase(Database& db)
{
    auto namen = db.namen();
    if (!namen) return namen.fout();
    return namen->isEmpty();
}

Resultaat<bool> IsOnvolledigeKopie(Database& db)
{
    auto tabellen = db.tabellen();
    if (!tabellen) return tabellen.fout();
    return tabellen->contains(Notitie);
}

Resultaat<QList<TabelTelling>> KopieerDatabase(Database& bron, Database& doel, bool voortzetten,
                                               const KopieVoortgang& v)
{
    if (doel.soort() != Database::Soort::PostgreSQL)
        return weiger(QStringLiteral("Er wordt alleen naar een PostgreSQL-database gekopieerd."));
    auto bronTabellen = bron.tabellen();
    if (!bronTabellen) return bronTabellen.fout();
    const QStringList& tabellen = *bronTabellen;
    if (!HeeftGedeeldeTabellen(tabellen))
        return weiger(
            QStringLiteral("'%1' is geen Dagrol-database: de gedeelde tabellen ontbreken.")
                .arg(bron.adres()));
    auto gebruikers = gebruikersVan(tabellen);
    if (!gebruikers) return gebruikers.fout();
    // Every name the copy makes is made once: names that differ only in case are one name.
    QHash<QString, QString> namen{{Notitie.toCaseFolded(), Notitie}};
    for (const QString& u : *gebruikers)
        for (const QString& naam : GebruikersTabelNamen(u)) {
            // PostgreSQL would cut a longer name, and with it tell two users' tables apart no longer.
            if (naam.toUtf8().size() > PostgresNaamBytes)
                return weiger(QStringLiteral("De naam '%1' is te lang voor PostgreSQL. Er is niets "
                                             "gekopieerd.")
                                  .arg(naam));
            const QString sleutel = naam.toCaseFolded();
            if (namen.contains(sleutel) || Gedeeld.contains(naam))
                return weiger(QStringLiteral("De namen '%1' en '%2' vallen in de kopie samen. Er is "
                                             "niets gekopieerd.")
                                  .arg(namen.value(sleutel, naam), naam));
            namen.insert(sleutel, naam);
        }

    const QSet<QString> gebruikerSet(gebruikers->cbegin(), gebruikers->cend());
    const QSet<QString> tabelSet(tabellen.cbegin(), tabellen.cend());
    // The shared part: the shared tables and, of the calendar service, what its clients need (the
    // passwords and the names they chose). Its change log stays behind; the copy's own has a
    // generation of its own, so the clients fetch their calendars anew.
    QStringList gedeeld = Gedeeld;
    for (const QString& t : DienstTabellenVoorKopie)
        if (tabelSet.contains(t)) gedeeld << t;
    const bool dienst = gedeeld.size() > Gedeeld.size();
    const QString bestand = QFileInfo(bron.adres()).absoluteFilePath();
    QSet<QString> gedaan;
    if (voortzetten) {
        auto onvolledig = IsOnvolledigeKopie(doel);
        if (!onvolledig) return onvolledig.fout();
        if (!*onvolledig)
            return weiger(QStringLiteral("De database %1 is geen onvolledige kopie; er is niets "
                                         "gekopieerd.")
                              .arg(doel.adres()));
        auto van = Ruw(doel).lees(
            QStringLiteral("SELECT naam FROM %1 WHERE soort = ?").arg(CiteerNaam(Notitie)),
            {NotitieBron});
        if (!van) return gestopt(van.fout());
        const QString was = van->isEmpty() ? QString() : van->front()[0].toString();
        if (was != bestand)
            return weiger(QStringLiteral("De database %1 is de onvolledige kopie van %2, niet van %3; "
                                         "er is niets gekopieerd.")
                              .arg(doel.adres(), was, bestand));
        auto k = klaar(doel);
        if (!k) return gestopt(k.fout());
        gedaan = *k;
    } else {
        auto leeg = IsLegeDatabase(doel);
        if (!leeg) return leeg.fout();
        if (!*leeg)
            return weiger(QStringLiteral("De database %1 is niet leeg; er is niets gekopieerd.")
                              .arg(doel.adres()));
    }

    auto vormen = programmaVormen(doel, gedaan.contains(QString()), dienst);
    if (!vormen) return gestopt(vormen.fout());
    QStringList teKopieren;
    if (!gedaan.contains(QString())) teKopieren = gedeeld;
    for (const QString& u : *gebruikers)
        if (!gedaan.contains(u)) teKopieren << u << NotitiesTabelNaam(u);
    teKopieren.removeIf([&](const QString& t) { return !tabelSet.contains(t); });
    auto perTabel = toetsBron(bron, teKopieren, gebruikerSet, *vormen);
    if (!perTabel) return perTabel.fout();
    stap(v);

    // The shared tables first, with the note that the copy is not done.
    if (!gedaan.contains(QString())) {
        EenmaligeTransactie t(doel);
        if (!t.begonnen()) return gestopt(t.begonnen().fout());
        Gelukt g =
            voortzetten
                ? Gelukt()
                : Ruw(doel).opdracht(QStringLiteral("CREATE TABLE %1 (soort TEXT, naam TEXT)")
                                         .arg(CiteerNaam(Notitie)));
        if (g && !voortzetten) g = noteer(doel, NotitieBron, bestand);
        if (g) g = MaakGedeeldeTabellen(doel);
        if (g && dienst) g = MaakDienstTabellen(doel);
        for (const QString& tabel : gedeeld)
            if (g) g = kopieerTabel(bron, doel, tabel, (*perTabel)[tabel]);
        if (g) g = noteerKlaar(doel, QString());
        stap(v);
        if (g) g = t.bevestig();
        if (!g) return gestopt(g.fout());
        stap(v);
    }

    QStringList open;
    for (const QString& u : *gebruikers)
        if (!gedaan.contains(u)) open << u;
    const int aantal = int(gebruikers->size());
    // A dozen locks per employee (tables, indexes, their storage) for a part stay well inside the
    // lock table of a stock server, which every connection shares.
    const int perDeel = qMax(1, v.medewerkersPerDeel);
    QList<QStringList> delen;
    for (qsizetype van = 0; van < open.size(); van += perDeel) delen << open.mid(van, perDeel);
    std::mutex samen;  // the callbacks and the first error, for every worker
    std::atomic<int> volgende{0};
    int klaarAantal = aantal - int(open.size());
    std::optional<Fout> eerste;
    const auto stapSamen = [&] {
        std::lock_guard slot(samen);
        stap(v);
    };
    // Each worker takes the next part until none is left or one failed.
    const auto werk = [&](Database& b, Database& d) {
        for (int i; (i = volgende++) < delen.size();) {
            {
                std::lock_guard slot(samen);
                if (eerste) return;
            }
            Gelukt g = kopieerDeel(b, d, delen[i], tabelSet, *perTabel, stapSamen);
            std::lock_guard slot(samen);
            if (!g) {
                if (!eerste) eerste = g.fout();
                return;
            }
            klaarAantal += int(delen[i].size());
            if (v.na) v.na(klaarAantal, aantal);
        }
    };
    // The server does most of the work (catalogue, files, indexes): parts side by side on
    // connections of their own, each reading the source on its own.
    const int werkers = int(qBound(qsizetype(1), qsizetype(v.gelijktijdig), delen.size()));
    if (werkers <= 1) {
        werk(bron, doel);
    } else {
        std::vector<std::thread> draden;
        std::exception_ptr uitzondering;
        for (int w = 0; w < werkers; ++w)
            draden.emplace_back([&] {
                try {
                    auto b = Database::open(bron.adres());
                    auto d = b ? Database::open(doel.adres()) : Resultaat<std::unique_ptr<Database>>(b.fout());
                    if (!b || !d) {
                        std::lock_guard slot(samen);
                        if (!eerste) eerste = b ? d.fout() : b.fout();
                        return;
                    }
                    werk(**b, **d);
                } catch (...) {
                    std::lock_guard slot(samen);
                    if (!uitzondering) uitzondering = std::current_exception();
                    if (!eerste) eerste = Fout{};
                }
            });
        for (std::thread& t : draden) t.join();
        if (uitzondering) std::rethrow_exception(uitzondering);
    }
    if (eerste) return gestopt(*eerste);

    // Whole only when every table counts the same in both.
    QStringList volgorde = gedeeld;
    for (const QString& u : *gebruikers) {
        volgorde << u;
        if (tabelSet.contains(NotitiesTabelNaam(u))) volgorde << NotitiesTabelNaam(u);
    }
    auto inBron = tel(bron, volgorde);
    if (!inBron) return inBron.fout();
    auto inDoel = tel(doel, volgorde);
    if (!inDoel) return gestopt(inDoel.fout());
    QList<TabelTelling> tellingen;
    QStringList anders;
    QSet<QString> overnieuw;
    for (qsizetype i = 0; i < volgorde.size(); ++i) {
        tellingen << TabelTelling{volgorde[i], (*inBron)[i], (*inDoel)[i]};
        if ((*inBron)[i] == (*inDoel)[i]) continue;
        anders << QStringLiteral("'%1' (%2 in de kopie, %3 in het origineel)")
                      .arg(volgorde[i])
                      .arg((*inDoel)[i])
                      .arg((*inBron)[i]);
        const QString& tabel = volgorde[i];
        overnieuw.insert(gedeeld.contains(tabel) ? QString()
                         : tabel.startsWith(Notities) && !gebruikerSet.contains(tabel) ? tabel.mid(Notities.size())
                                                                                        : tabel);
    }
    EenmaligeTransactie t(doel);
    if (!t.begonnen()) return gestopt(t.begonnen().fout());
    Gelukt g;
    if (anders.isEmpty()) {
        g = Ruw(doel).opdracht(QStringLiteral("DROP TABLE %1").arg(CiteerNaam(Notitie)));
    } else {
        // Those parts come out again, so that a continued copy makes them anew.
        for (const QString& deel : std::as_const(overnieuw)) {
            QStringList weg = gedeeld;
            if (!deel.isEmpty()) weg = {deel, NotitiesTabelNaam(deel)};
            for (const QString& tabel : weg)
                if (g)
                    g = Ruw(doel).opdracht(
                        QStringLiteral("DROP TABLE IF EXISTS %1").arg(CiteerNaam(tabel)));
            if (g) {
                auto n =
                    Ruw(doel).schrijf(QStringLiteral("DELETE FROM %1 WHERE soort = ? AND naam = ?")
                                          .arg(CiteerNaam(Notitie)),
                                      {deel.isEmpty() ? NotitieGedeeld : NotitieMedewerker,
                                       deel.isEmpty() ? NotitieGedeeld : deel});
                if (!n) g = n.fout();
            }
        }
    }
    if (g) g = t.bevestig();
    if (!g) return gestopt(g.fout());
    if (!anders.isEmpty())
        return weiger(QStringLiteral("De tabellen %1 tellen in de kopie andere aantallen rijen dan in het "
                                     "origineel: dat is tijdens het kopiëren gewijzigd. De kopie is niet af; "
                                     "--voortzetten kopieert die tabellen opnieuw.")
                          .arg(anders.join(QStringLiteral(", "))));
    return tellingen;
}
