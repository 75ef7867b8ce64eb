/*
 * Turns the bytes of a CSV file into a list of employees, or stops at the first wrong line with an
 * error that names it; no partial list is returned. The bytes are cut at line feeds first, then
 * each line is checked, decoded, split by velden() and validated. Because the cut comes before the
 * quotes are read, a quoted field cannot run on to a next line. Only the separator and the
 * question whether a header may still come carry over between lines.
 */
#include "cli/MedewerkerCsv.h"

#include "admin/Gebruikersbeheer.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

Fout opRegel(int regel, const QString& tekst)
{
    // The text is filled in last, so a "%1" inside it is not taken for a placeholder.
    return Fout::invoer(QStringLiteral("Regel %1: %2").arg(regel).arg(tekst));
}

// The characters that end a line somewhere: in a field they would make two lines of one.
bool isRegeleinde(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028
           || u == 0x2029;
}

// The fields of one line; a quoted field may hold the separator and doubled quotes, never a line
// end. Nullopt when a quote is not closed on the line.
std::optional<QStringList> velden(QStringView regel, QChar scheiding)
{
    // With ";" as separator, a;"b;""c""";d gives the three fields a, b;"c" and d. There is one
    // field more than there are separators outside quotes, so an empty field at the end counts
    // too.
    QStringList uit;
    QString veld;
    bool tussenAanhalingstekens = false;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        const QChar c = regel[i];
        if (tussenAanhalingstekens) {
            if (c != QLatin1Char('"')) {
                veld += c;
            } else if (i + 1 < regel.size() && regel[i + 1] == QLatin1Char('"')) {
                veld += c;
                ++i;
            } else {
                tussenAanhalingstekens = false;
            }
        } else if (c == QLatin1Char('"') && veld.trimmed().isEmpty()) {
            // A quote opens a field only when nothing but blanks came before it, and those blanks
            // are dropped. In ab"c it is an ordinary character.
            tussenAanhalingstekens = true;
            veld.clear();
        } else if (c == scheiding) {
            uit << veld;
            veld.clear();
        } else {
            veld += c;
        }
    }
    if (tussenAanhalingstekens) return std::nullopt;
    uit << veld;
    return uit;
}

}  // namespace

Resultaat<QList<CsvMedewerker>> LeesMedewerkersCsv(const QByteArray& bytes)
{
    QByteArrayView rest(bytes);
    // The byte order mark is no part of the first field, which must match the header name.
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    QList<CsvMedewerker> lijst;
    QChar scheiding;
    bool eerste = true;
    int regel = 0;
    while (!rest.isEmpty()) {
        // Counted before a line can be skipped, so blank lines and the header count and messages
        // give the line's place in the file.
        ++regel;
        const qsizetype eind = rest.indexOf('\n');
        QByteArrayView ruw = eind < 0 ? rest : rest.first(eind);
        rest = eind < 0 ? QByteArrayView() : rest.sliced(eind + 1);
        // Accepts Windows line ends; a carriage return elsewhere in the line stays.
        if (ruw.endsWith('\r')) ruw.chop(1);
        if (ruw.contains('\0'))
            return opRegel(regel, QStringLiteral("de regel bevat een NUL-teken."));
        // A fresh stateless decoder for each line: a character broken off at the end of the line
        // is an error there and does not spill into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString tekst = utf8(ruw);
        if (utf8.hasError())
            return opRegel(regel, QStringLiteral("de regel is geen geldige UTF-8-tekst."));
        if (tekst.trimmed().isEmpty()) continue;

        // The separator is the first line's: ";" where it has one, else ",".
        if (scheiding.isNull())
            scheiding = tekst.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
        const auto gelezen = velden(tekst, scheiding);
        if (!gelezen)
            return opRegel(
                regel, QStringLiteral("een aanhalingsteken wordt op deze regel niet gesloten; een "
                                      "veld kan geen regeleinde bevatten."));
        if (gelezen->size() != 5)
            return opRegel(regel,
                           QStringLiteral("%1 velden in plaats van 5 (administratienummer, naam, "
                                          "usernaam, intern_adres, sectie).")
                               .arg(gelezen->size()));
        // Trimmed after the split, so blanks at the ends of a quoted field go as well.
        QStringList v;
        for (const QString& veld : *gelezen) v << veld.trimmed();
        if (v[0].compare(QLatin1String(MedewerkerVelden[0]), Qt::CaseInsensitive) == 0) {
            // The header is recognised by its first field alone, in upper or lower case, and only
            // before the first employee.
            if (eerste) {  // the header
                eerste = false;
                continue;
            }
            return opRegel(
                regel,
                QStringLiteral("de kopregel (administratienummer, naam, ...) staat hier nog "
                               "eens; alleen de eerste regel mag hem bevatten."));
        }
        eerste = false;
        for (int k = 0; k < 5; ++k) {
            const QString veld = QLatin1String(MedewerkerVelden[k]);
            if (v[k].isEmpty())
                return opRegel(
                    regel,
                    QStringLiteral("het veld %1 is leeg. Alle gegevens invoeren!").arg(veld));
            // Trimming has already removed line ends at the edges, so this finds one in the
            // middle, such as a lone carriage return.
            for (const QChar c : v[k])
                if (isRegeleinde(c))
                    return opRegel(regel,
                                   QStringLiteral("het veld %1 bevat een regeleinde.").arg(veld));
        }
        // Filled by position: the order must match the fields of Medewerker.
        lijst << CsvMedewerker{regel, {v[0], v[1], v[2], v[3], v[4]}};
    }
    return lijst;
}
