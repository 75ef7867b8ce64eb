#include "cli/MedewerkerCsv.h"

#include <QStringList>

namespace {

struct CsvRecord {
    int regel = 0;
    QStringList velden;
};

// Splits the text into records; a quoted field may hold the separator, quotes and line breaks.
Resultaat<QList<CsvRecord>> splits(const QString& tekst, QChar scheiding)
{
    QList<CsvRecord> records;
    CsvRecord huidig{1, {}};
    QString veld;
    bool tussenAanhalingstekens = false, veldBegonnen = false;
    int regel = 1, aanhalingRegel = 0;
    auto sluitRecord = [&] {
        if (veldBegonnen || !huidig.velden.isEmpty()) {
            huidig.velden << veld;
            records << huidig;
        }
        huidig = CsvRecord{regel + 1, {}};
        veld.clear();
        veldBegonnen = false;
    };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (tussenAanhalingstekens) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < tekst.size() && tekst[i + 1] == QLatin1Char('"')) {
                    veld += c;
                    ++i;
                } else {
                    tussenAanhalingstekens = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++regel;
                veld += c;
            }
        } else if (c == QLatin1Char('"') && veld.trimmed().isEmpty()) {
            tussenAanhalingstekens = true;
            veldBegonnen = true;
            aanhalingRegel = regel;
            veld.clear();
        } else if (c == scheiding) {
            huidig.velden << veld;
            veld.clear();
            veldBegonnen = true;
        } else if (c == QLatin1Char('\n')) {
            sluitRecord();
            ++regel;
        } else if (c != QLatin1Char('\r')) {
            veld += c;
            if (!c.isSpace()) veldBegonnen = true;
        }
    }
    if (tussenAanhalingstekens)
        return Fout{{},
                    QStringLiteral("Regel %1: een aanhalingsteken wordt niet gesloten.")
                        .arg(aanhalingRegel)};
    sluitRecord();
    return records;
}

}  // namespace

Resultaat<QList<CsvMedewerker>> LeesMedewerkersCsv(const QByteArray& bytes)
{
    QString tekst = QString::fromUtf8(bytes);
    if (tekst.startsWith(QChar(0xFEFF))) tekst.remove(0, 1);
    const QString eerste = tekst.section(QLatin1Char('\n'), 0, 0);
    const QChar scheiding = eerste.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    auto records = splits(tekst, scheiding);
    if (!records) return records.fout();

    QList<CsvMedewerker> lijst;
    for (const CsvRecord& r : *records) {
        if (r.velden.size() != 5)
            return Fout{
                {},
                QStringLiteral(
                    "Regel %1: %2 velden in plaats van 5 (administratienummer, naam, usernaam, "
                    "intern_adres, sectie).")
                    .arg(r.regel)
                    .arg(r.velden.size())};
        QStringList v;
        for (const QString& veld : r.velden) v << veld.trimmed();
        if (lijst.isEmpty() && r.regel == records->front().regel &&
            v[0].compare(QLatin1String("administratienummer"), Qt::CaseInsensitive) == 0)
            continue;  // the header
        for (int k = 0; k < 5; ++k)
            if (v[k].isEmpty())
                return Fout{{},
                            QStringLiteral("Regel %1: het veld %2 is leeg. Alle gegevens invoeren!")
                                .arg(r.regel)
                                .arg(QStringList{"administratienummer", "naam", "usernaam",
                                                 "intern_adres", "sectie"}[k])};
        lijst << CsvMedewerker{r.regel, {v[0], v[1], v[2], v[3], v[4]}};
    }
    return lijst;
}
