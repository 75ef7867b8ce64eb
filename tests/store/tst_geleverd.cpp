// The delivered empty database: the program's --maak-database switch makes the four shared
// tables in their fixed field order, and never touches a file that is already there.

#include "ResultaatTest.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Runs the program named by DAGROL_BIN as a child process through maak() and then inspects what it
// left on disk, with the store's own Database or with plain file calls. Where a test makes a file,
// it works in its own temporary folder, so the tests share no state and may run in any order. The
// last test makes nothing and looks at the database beside the program instead.
class TstGeleverd : public QObject {
    Q_OBJECT

    static int maak(const QString& pad)
    {
        QProcess p;
        p.start(qEnvironmentVariable("DAGROL_BIN"), {QStringLiteral("--maak-database"), QStringLiteral("--database"), pad});
        // A false result covers a program that could not start as well as one still running after
        // 60 seconds; -1 keeps both apart from exit code 0.
        if (!p.waitForFinished(60000)) return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so none runs maak() with an empty
        // program name.
        if (qEnvironmentVariableIsEmpty("DAGROL_BIN")) QSKIP("DAGROL_BIN names no program");
    }

    void vierTabellenInVasteVolgorde()
    {
        QTemporaryDir map;
        // The folder mdb does not exist yet in the fresh temporary folder, so the program has to
        // make it too.
        const QString pad = map.filePath(QStringLiteral("mdb/dagrol.mdb"));
        QCOMPARE(maak(pad), 0);
        auto db = Database::open(pad);
        QVERIFY_GELUKT(db);
        QVERIFY(WAARDE(HeeftGedeeldeTabellen(**db)));
        QCOMPARE(WAARDE((*db)->tabellen()).size(), 4);
        QCOMPARE(WAARDE((*db)->velden(QStringLiteral("medewerkers"))),
                 (QStringList{"administratienummer", "naam", "usernaam", "intern_adres", "sectie"}));
        QCOMPARE(WAARDE((*db)->velden(QStringLiteral("werktijden"))).at(13), QStringLiteral("zondag_begin"));
        // The whole list is compared, so an extra index fails the test just as a missing one does;
        // ORDER BY makes the order predictable.
        auto indexen = Ruw(*(*db)).lees(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        QVERIFY_GELUKT(indexen);
        QStringList namen;
        for (const Rij& r : *indexen) namen << r[0].toString();
        QCOMPARE(namen, (QStringList{"afwezigheid_datum", "afwezigheid_usernaam_datum",
                                     "beheerder_usernaam", "medewerkers_naam",
                                     "medewerkers_usernaam", "werktijden_usernaam"}));
    }

    // Made under the usual umask, the file, its journal and the folders made for it are still
    // writable for the group that shares them.
    void gedeeldSchrijfbaar()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("gedeeld/mdb/dagrol.mdb"));
        // A child process inherits the umask, and 022 turns a plain 0666 into 0644. It is put back
        // before the first check, because a failing QCOMPARE leaves the function at once.
        const mode_t oud = umask(022);
        const int uitkomst = maak(pad);
        umask(oud);
        QCOMPARE(uitkomst, 0);
        const auto groep = QFile::ReadGroup | QFile::WriteGroup;
        QCOMPARE(QFile::permissions(pad) & groep, groep);
        // A folder also needs the execute bit, without which the group cannot enter it.
        for (const QString& m : {map.filePath("gedeeld"), map.filePath("gedeeld/mdb")})
            QCOMPARE(QFile::permissions(m) & (groep | QFile::ExeGroup), groep | QFile::ExeGroup);
        auto db = Database::open(pad);
        QVERIFY_GELUKT(db);
        // The journal of an open write transaction, looked at before it ends (rolled back).
        const QString journaal = pad + QStringLiteral("-journal");
        bool journaalDaar = false;
        QFile::Permissions rechten;
        // The rollback journal exists only during the write, so it is examined inside the body.
        // The returned error forces the rollback, and its text "terug" proves that the body got
        // past the insert.
        const Gelukt g = (*db)->transactie([&]() -> Gelukt {
            auto n = Ruw(*(*db)).schrijf(QStringLiteral("INSERT INTO beheerder (usernaam) VALUES (?)"), {"jan"});
            if (!n) return n.fout();
            journaalDaar = QFileInfo::exists(journaal);
            rechten = QFile::permissions(journaal);
            return Fout{{}, QStringLiteral("terug")};
        });
        QCOMPARE(g.fout().tekst, QStringLiteral("terug"));
        QVERIFY(journaalDaar);
        QCOMPARE(rechten & groep, groep);
    }

    void bestaandBestandBlijftOnaangeroerd()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("dagrol.mdb"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bewaren");
        f.close();
        QVERIFY(maak(pad) != 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("bewaren"));
    }

    void geleverdNaastHetProgramma()
    {
        // Nothing here creates this file: it must already lie in mdb beside the program.
        const QString naast = QFileInfo(qEnvironmentVariable("DAGROL_BIN")).absolutePath() + QStringLiteral("/mdb/dagrol.mdb");
        auto db = Database::open(naast);
        QVERIFY2(db.ok(), qPrintable(naast));
        QVERIFY(WAARDE(HeeftGedeeldeTabellen(**db)));
    }
};

QTEST_GUILESS_MAIN(TstGeleverd)
#include "tst_geleverd.moc"
