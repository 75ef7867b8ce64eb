/*
 * Loads and saves the option set as texts in the user's settings, turns colour texts into numbers
 * and back, and waits without freezing the windows. Loading replaces the whole set: what is
 * missing or unreadable gets the default of a new Opties, not what the caller's set held before.
 */
#include "core/Opties.h"

#include "core/Instellingen.h"

#include <QCoreApplication>
#include <QTime>
#include <limits>

namespace {

const QString Sectie = QStringLiteral("options");

// A stored number: empty or not a 16-bit whole number reads as the default.
int leesGetal(const Instellingen& in, const char* naam, int standaard)
{
    const QString tekst = in.LeesInstelling(Sectie, QLatin1String(naam)).trimmed();
    if (tekst.isEmpty()) return standaard;
    bool ok = false;
    const int v = tekst.toInt(&ok);
    // Both ends of the range are valid: 32767 is kept, 32768 gives the default.
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return standaard;
    return v;
}

QString leesTekst(const Instellingen& in, const char* naam, const QString& standaard)
{
    const QString tekst = in.LeesInstelling(Sectie, QLatin1String(naam));
    // The store returns empty for a missing value too, so an option saved as empty comes back as
    // the default.
    return tekst.isEmpty() ? standaard : tekst;
}

}  // namespace

void VerwerkOpties(int richting, Opties& o, Instellingen& in)
{
    const Opties standaard;
    if (richting != 0) {
        o.alarm = leesGetal(in, "alarm", standaard.alarm);
        o.geluid = in.LeesInstelling(Sectie, QStringLiteral("geluid"));
        o.vertraging = leesGetal(in, "vertraging", standaard.vertraging);
        o.verwijder = leesGetal(in, "verwijder", standaard.verwijder);
        o.bevestig = leesGetal(in, "bevestig", standaard.bevestig);
        o.tooltip = leesGetal(in, "tooltip", standaard.tooltip);
        o.verlof = leesTekst(in, "verlof", standaard.verlof);
        o.werkdag = leesTekst(in, "werkdag", standaard.werkdag);
        o.checking = leesGetal(in, "checking", standaard.checking);
        o.notitie = leesGetal(in, "notitie", standaard.notitie);
        o.zaterdag = leesGetal(in, "zaterdag", standaard.zaterdag);
        o.zondag = leesGetal(in, "zondag", standaard.zondag);
        o.verlofdag = leesGetal(in, "verlofdag", standaard.verlofdag);
        return;
    }
    // A new option needs a line below and one in the loading half under the same name, or it is
    // lost at the next start.
    auto schrijf = [&](const char* naam, const QString& tekst) {
        in.SchrijfInstelling(Sectie, QLatin1String(naam), tekst);
    };
    schrijf("alarm", QString::number(o.alarm));
    schrijf("geluid", o.geluid);
    schrijf("vertraging", QString::number(o.vertraging));
    schrijf("verlof", o.verlof);
    schrijf("werkdag", o.werkdag);
    schrijf("verwijder", QString::number(o.verwijder));
    schrijf("bevestig", QString::number(o.bevestig));
    schrijf("tooltip", QString::number(o.tooltip));
    schrijf("checking", QString::number(o.checking));
    schrijf("notitie", QString::number(o.notitie));
    schrijf("zaterdag", QString::number(o.zaterdag));
    schrijf("zondag", QString::number(o.zondag));
    schrijf("verlofdag", QString::number(o.verlofdag));
}

quint32 KleurGetal(const QString& tekst, quint32 standaard)
{
    const QString t = tekst.trimmed();
    bool ok = false;
    qulonglong v = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        v = t.mid(2).toULongLong(&ok, 16);
    else
        v = t.toULongLong(&ok, 10);
    // &H00FFFF80 gives 0xFFFF80, or 16777088. A number above 0xFFFFFF has bits outside the three
    // colour bytes and is refused.
    if (!ok || v > 0xFFFFFFu) return standaard;
    return quint32(v);
}

QString KleurTekst(quint32 bgr) { return QString::number(bgr); }

void Wacht(double seconden)
{
    auto sindsMiddernacht = [] { return QTime(0, 0).msecsTo(QTime::currentTime()) / 1000.0; };
    double start = sindsMiddernacht();
    for (;;) {
        const double nu = sindsMiddernacht();
        // The count restarts at 0 each day: begun at 86399.5 and now at 0.3, the start becomes
        // -0.5 and 0.8 seconds have passed.
        if (nu < start) start -= 86400;  // midnight has passed
        if (nu - start >= seconden) return;
        // Event handlers run inside this call, so state the caller read before Wacht may have
        // changed when it returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
