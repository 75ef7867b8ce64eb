// The table-name check and quoting without an engine: a million generated names, most of them
// built from the characters that broke out of a quoted name before.

#include "store/Records.h"
#include "store/TabelNaam.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Reads one double-quoted SQL identifier that must fill the whole text; nullopt otherwise.
std::optional<QString> leesGeciteerd(const QString& sql)
{
    if (sql.size() < 2 || sql.front() != QLatin1Char('"')) return std::nullopt;
    QString naam;
    for (qsizetype i = 1; i < sql.size(); ++i) {
        if (sql[i] != QLatin1Char('"')) {
            naam += sql[i];
        } else if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char('"')) {
            naam += QLatin1Char('"');
            ++i;
        } else {
            if (i + 1 != sql.size()) return std::nullopt;  // something after the closing quote
            return naam;
        }
    }
    return std::nullopt;  // never closed
}

// What cannot be a table name, said once more independently of the code under test.
bool magNiet(const QString& naam)
{
    if (naam.isEmpty() || naam.size() > 32 || naam.compare(ZebGebruiker, Qt::CaseInsensitive) == 0)
        return true;
    if (naam.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive)
        || naam.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
        || naam.startsWith(QLatin1String("nogtedoen"), Qt::CaseInsensitive))
        return true;
    if (QString::fromUtf8(naam.toUtf8()) != naam) return true;  // a lone surrogate, a leading BOM
    for (const char32_t c : naam.toUcs4())
        if (c < 0x20 || c == 0xfeff || (c >= 0x7f && c < 0xa0) || (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe)
            return true;
    return false;
}

QString maakNaam(QRandomGenerator& toeval)
{
    static const QList<QChar> vijandig{u'"', u'"', u'.', u'[', u']', u'`', u'\'', u';', u' ', u'-', u'_',
                                       u'*', u'/', u'\\', u'(', u')', u'=', QChar(0), QChar(0x85),
                                       QChar(u'\n'), QChar(0xD800), QChar(0xDFFF), QChar(0xFFFE),
                                       QChar(0xFFFF), QChar(0xFDD0), QChar(0xFEFF), QChar(0x200B), QChar(0xe9)};
    static const QStringList stukken{"main", "public", "zeb", "pg_",      "sqlite_",
                                     "jan",  "\"\"",   "\".", "nogtedoen"};
    QString naam;
    // Mostly short, now and then around the limit of 32.
    const int lengte =
        toeval.bounded(8) == 0 ? 28 + int(toeval.bounded(9)) : int(toeval.bounded(11));
    while (naam.size() < lengte) {
        switch (toeval.bounded(6)) {
        case 0: naam += vijandig[toeval.bounded(int(vijandig.size()))]; break;
        case 1: naam += stukken[toeval.bounded(int(stukken.size()))]; break;
        case 2: naam += QChar(u'a' + toeval.bounded(26)); break;
        case 3: naam += QChar(char16_t(toeval.bounded(0x10000))); break;  // any unit, surrogates too
        case 4: naam += QString::fromUcs4(std::array{char32_t(0x10000 + toeval.bounded(0x100000))}.data(), 1); break;
        default: naam += QChar(u'A' + toeval.bounded(26)); break;
        }
    }
    return naam;
}

}  // namespace

class TstTabelnaam : public QObject {
    Q_OBJECT

private slots:
    void citerenIsEenNaam()
    {
        QCOMPARE(CiteerNaam("jan"), QStringLiteral("\"jan\""));
        QCOMPARE(CiteerNaam("\"jan\""), QStringLiteral("\"\"\"jan\"\"\""));
        QCOMPARE(CiteerNaam("main.jan"), QStringLiteral("\"main.jan\""));
        QCOMPARE(CiteerNaam("[jan]"), QStringLiteral("\"[jan]\""));
        QCOMPARE(IndexNaam("j", "datum"), QStringLiteral("\"j_datum\""));
        QCOMPARE(IndexNaam("a\"b", "datum"), QStringLiteral("\"a\"\"b_datum\""));
    }

    void redenen_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("reden");
        const QString teken = QStringLiteral(" Zo'n teken kan niet in een tabelnaam staan.");
        QTest::newRow("leeg") << QString() << "Er is geen gebruikersnaam opgegeven.";
        QTest::newRow("32 is not too long") << QString(32, u'x') << "";
        QTest::newRow("33 is") << QString(33, u'x')
                               << QStringLiteral("De gebruikersnaam '%1' is langer dan 32 tekens.")
                                      .arg(QString(33, u'x'));
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) << "De gebruikersnaam bevat het stuurteken U+0000." + teken;
        QTest::newRow("c1") << QStringLiteral("a\u009b") << "De gebruikersnaam bevat het stuurteken U+009B." + teken;
        QTest::newRow("los") << QStringLiteral("a") + QChar(0xDC01)
                             << "De gebruikersnaam bevat een los surrogaatteken (U+DC01)." + teken;
        QTest::newRow("fffe") << QStringLiteral("\uFFFE") << "De gebruikersnaam bevat het niet-teken U+FFFE." + teken;
        QTest::newRow("10ffff") << QStringLiteral("\U0010FFFF")
                                << "De gebruikersnaam bevat het niet-teken U+10FFFF." + teken;
        QTest::newRow("bom") << QStringLiteral("\uFEFFjan")
                             << "De gebruikersnaam bevat het onzichtbare teken U+FEFF." + teken;
        QTest::newRow("zeb") << "Zeb" << "'zeb' is geen gebruikersnaam: die naam is voor de verplichte verlofdagen.";
        QTest::newRow("pg") << "PG_user" << "De gebruikersnaam 'PG_user' begint met 'pg_': zulke namen zijn voor de "
                                            "database zelf.";
        // Now that names are longer than "nogtedoen", none may pass for another's to-do table.
        QTest::newRow("notities") << "NogTeDoenJan"
                                  << "De gebruikersnaam 'NogTeDoenJan' begint met 'nogtedoen': "
                                     "zulke namen zijn voor de notitietabellen.";
    }
    void redenen()
    {
        QFETCH(QString, naam);
        QFETCH(QString, reden);
        QCOMPARE(ControleerGebruikersnaam(naam), reden);
    }

    // Each accepted name quotes to one identifier that reads back as exactly that name, for the
    // appointment table, the to-do table and their indexes; the check refuses what it must.
    void eenMiljoenNamen()
    {
        QRandomGenerator toeval(20261222);
        qint64 aangenomen = 0;
        for (int i = 0; i < 1'000'000; ++i) {
            const QString naam = maakNaam(toeval);
            const QString reden = ControleerGebruikersnaam(naam);
            if (reden.isEmpty() == magNiet(naam))
                QFAIL(qPrintable(QStringLiteral("%1 wrongly %2").arg(QString::fromLatin1(naam.toUtf8().toHex()),
                                                                   reden.isEmpty() ? "accepted" : "refused")));
            if (!reden.isEmpty()) continue;
            ++aangenomen;
            for (const QString& tabel : {naam, NotitiesTabelNaam(naam), IndexNaamOngeciteerd(naam, "starttijd")}) {
                const auto terug = leesGeciteerd(CiteerNaam(tabel));
                if (!terug || *terug != tabel)
                    QFAIL(qPrintable("quoting leaks: " + QString::fromLatin1(tabel.toUtf8().toHex())));
            }
        }
        QVERIFY2(aangenomen > 100'000, qPrintable(QString::number(aangenomen)));  // the generator reaches both sides
    }
};

QTEST_GUILESS_MAIN(TstTabelnaam)
#include "tst_tabelnaam.moc"
