#pragma once
// The user's option set: read once at start, changed in place by the dialogs, written back only
// on "&Bewaar opties". Booleans are -1 (on) and 0 (off), as the dialogs write them.

#include <QString>
#include <QtGlobal>

class Instellingen;

struct Opties {
    int alarm = 0;
    QString geluid;
    int vertraging = 0;
    int verwijder = 0;
    int bevestig = 0;
    int tooltip = 0;
    QString verlof = QStringLiteral("&H00FFFF80");
    QString werkdag = QStringLiteral("&H00C0C0FF");
    int checking = 15;
    int notitie = 0;
    int zaterdag = 0;
    int zondag = 0;
    int verlofdag = 0;

    bool operator==(const Opties&) const = default;
};

// richting != 0 loads the set from the section "options"; richting == 0 saves it there.
void VerwerkOpties(int richting, Opties& opties, Instellingen& instellingen);

// Colour texts hold a blue-green-red number, "&H" hexadecimal or plain decimal.
// A text that holds no such number gives `standaard`.
quint32 KleurGetal(const QString& tekst, quint32 standaard = 0);
QString KleurTekst(quint32 bgr);  // decimal, as the colour chooser stores it
inline int KleurRood(quint32 bgr) { return int(bgr & 0xFF); }
inline int KleurGroen(quint32 bgr) { return int((bgr >> 8) & 0xFF); }
inline int KleurBlauw(quint32 bgr) { return int((bgr >> 16) & 0xFF); }
inline quint32 KleurUitRgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

// Waits the given (fractional) number of seconds while window events keep being processed.
void Wacht(double seconden);
