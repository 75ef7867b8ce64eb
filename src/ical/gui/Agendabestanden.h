#pragma once
// The two "&Beheer" commands for iCalendar files: export the shown diary (the shown week, a
// period or everything) and import a file into it. The file choice is a seam, so a test picks
// the file without a platform dialog.

#include "core/Resultaat.h"
#include "ical/Agendabestand.h"

#include <QDate>
#include <QString>
#include <functional>

class Agendaimport;
class QWidget;
class WeekVenster;
struct VensterToestand;

struct AgendaBestandKeuze {
    // The file to write or read; empty when the user cancelled.
    std::function<QString(QWidget* ouder, bool opslaan)> kies;
    // The period to export (an invalid date leaves that side open); false when cancelled.
    std::function<bool(VensterToestand& toestand, QWidget* ouder, const QDate& maandag, QDate& van,
                       QDate& tot)>
        periode;
    // Reads the chosen file, off the window's thread; empty: the file itself through LeesAgenda.
    std::function<Resultaat<GelezenAgenda>(const QString& pad, const LeesGrenzen& grenzen,
                                           LeesVoortgang& voortgang)>
        lees = {};
    static AgendaBestandKeuze platform();  // file dialogs and the period dialog
};

void ExporteerAgenda(VensterToestand& toestand, WeekVenster& week, const AgendaBestandKeuze& keuze);
// The import goes through `import`, which mails the owner and announces it to the week view.
void ImporteerAgendaBestand(VensterToestand& toestand, WeekVenster& week, Agendaimport& import,
                            const AgendaBestandKeuze& keuze);

// The import's question about `aantal` appointments outside the working hours or on a leave day.
QString ImportVraag(int aantal);

inline const QString ImportLeestTekst = QStringLiteral("Het agenda-bestand wordt gelezen…");
