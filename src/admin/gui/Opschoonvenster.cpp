/*
 * Leads the user through the cleanup and shows its progress. VoerOpschoonGesprek asks the
 * questions and calls SchoonJaarOp, a second time when an earlier archive is to be continued; it
 * talks through a Gesprek and needs no window itself. SchoonJaarOpVanuitVenster adds the progress
 * callback and the function that runs after the move. Both share the dialog and the hourglass as
 * locals captured by reference.
 */
#include "admin/gui/Opschoonvenster.h"

#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Programma.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/ToonGecentreerd.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "store/Medewerkers.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProgressDialog>
#include <memory>
#include <optional>

OpschoonUitkomst VoerOpschoonGesprek(Gesprek& gesprek, Database& db, const QString& programmaMap,
                                     int ditJaar, const ArchiefVoortgang& voortgang,
                                     const std::function<void()>& naVerplaatsen)
{
    // Stopping at a question returns an empty outcome, whose iets is false, so the caller does not
    // refill the week.
    if (!gesprek.vraag(OpschoonVraag())) return {};
    const QString getypt =
        gesprek.invoer(OpschoonMapVraag, {}, QDir::toNativeSeparators(programmaMap));
    if (getypt.trimmed().isEmpty()) return {};
    OpschoonVerzoek verzoek{ArchiefMap(getypt), {}};
    if (Gelukt g = MaakArchiefMap(verzoek.map); !g) {
        gesprek.meld(g.fout().tekst);
        return {};
    }
    verzoek.jaarTekst = gesprek.invoer(OpschoonJaarVraag, {}, QString::number(ditJaar - 1));
    if (verzoek.jaarTekst.trimmed().isEmpty()) return {};
    OpschoonUitkomst uit = SchoonJaarOp(db, verzoek, voortgang, naVerplaatsen);
    // A question here means the move awaits an answer. Yes repeats the same request with
    // voortzetten set; No ends without a further message.
    if (!uit.vraag.isEmpty()) {
        if (!gesprek.vraag(uit.vraag)) return {};
        verzoek.voortzetten = true;
        uit = SchoonJaarOp(db, verzoek, voortgang, naVerplaatsen);
    }
    if (!uit.regels.isEmpty()) gesprek.meldLijst(uit.melding, uit.regels);
    else if (!uit.melding.isEmpty()) gesprek.meld(uit.melding);
    return uit;
}

void SchoonJaarOpVanuitVenster(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
{
    std::unique_ptr<QProgressDialog> voortgang;
    QHash<QString, QString> namen;  // user name -> display name, for the progress line
    std::optional<BezigAanwijzer> bezig;
    ArchiefVoortgang v;
    v.voor = [&](const QString& usernaam, int nummer, int aantal) {
        // Built at the first employee, so no progress dialog or hourglass stands over the
        // questions, and a refused request shows neither.
        if (!voortgang) {
            bezig.emplace();
            voortgang = std::make_unique<QProgressDialog>(ouder);
            voortgang->setObjectName(QStringLiteral("Opschonen"));
            voortgang->setWindowTitle(QStringLiteral("Opschonen"));
            voortgang->setCancelButtonText(QStringLiteral("&Cancel"));
            voortgang->setWindowModality(Qt::ApplicationModal);
            voortgang->setMinimumDuration(0);
            // With these two off, the dialog does not reset or hide itself on reaching its
            // maximum.
            voortgang->setAutoClose(false);
            voortgang->setAutoReset(false);
            voortgang->setMinimumWidth(360);
            voortgang->setRange(0, aantal);
            // If this read fails, namen stays empty and the label falls back to the user name.
            if (auto m = LeesMedewerkers(*toestand.GedeeldeDatabase))
                for (const Medewerker& w : *m) namen.insert(w.usernaam, w.naam);
        }
        // A long display name is elided, so that the window keeps its width.
        const QFontMetrics maat = voortgang->fontMetrics();
        const QString naam = maat.elidedText(namen.value(usernaam, usernaam), Qt::ElideRight,
                                             maat.averageCharWidth() * 32);
        voortgang->setLabelText(QStringLiteral("Afspraken en notities van %1 worden verplaatst (%2 van %3).")
                                    .arg(naam)
                                    .arg(nummer)
                                    .arg(aantal));
        if (!voortgang->isVisible()) {
            // Over the main window, its caption in sight, rather than where the platform puts it.
            voortgang->adjustSize();
            ToonGecentreerd(voortgang.get(), ouder ? ouder->window() : nullptr);
        }
        // Counts the employees already done: at number 3 of 10 the bar stands at 2.
        voortgang->setValue(nummer - 1);
        // Lets the Cancel through; it takes effect before the next employee.
        QCoreApplication::processEvents();
        return !voortgang->wasCanceled();
    };
    const OpschoonUitkomst uitkomst =
        VoerOpschoonGesprek(*toestand.gesprek, *toestand.GedeeldeDatabase, Programma::map(),
                            toestand.klok->vandaag().year(), v, [&] {
                                // Takes the dialog away before the outcome is told. The empty
                                // pointer also makes a second move build a new one.
                                voortgang.reset();
                                bezig.reset();
                            });
    if (uitkomst.iets) week.VernieuwWeek();
}
