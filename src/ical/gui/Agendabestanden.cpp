/*
 * Writes the shown diary to a calendar file and books such a file into it, each command a chain of
 * steps that ends at the first cancel or error. An export goes from period and path through the
 * database read to the saved file. An import reads its file on a second thread, counts the
 * appointments that need a question, asks it once and hands answer and agenda to the import
 * service. The dialogs, and if wanted the reader, come in through AgendaBestandKeuze. During a
 * read the two threads share a LeesVoortgang; the outcome is taken over after the thread has
 * ended.
 */
#include "ical/gui/Agendabestanden.h"

#include "appointments/Datum.h"
#include "core/DatumTekst.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "ical/AgendaUitwisseling.h"
#include "ical/Agendaimport.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <optional>

namespace {

const QString Filter = QStringLiteral("Agenda-bestanden (*.ics);;Alle bestanden (*)");

// Which part of the diary to export: the shown week, a typed period, or everything.
bool vraagPeriode(VensterToestand& t, QWidget* ouder, const QDate& maandag, QDate& van, QDate& tot)
{
    QDialog d(ouder);
    d.setWindowTitle(QStringLiteral("Exporteren naar agenda-bestand"));
    auto* rooster = new QGridLayout(&d);
    auto* week = new QRadioButton(QStringLiteral("De getoonde &week (%1 t/m %2)")
                                      .arg(DatumTekst(maandag), DatumTekst(maandag.addDays(6))));
    auto* periode = new QRadioButton(QStringLiteral("Een &periode"));
    auto* alles = new QRadioButton(QStringLiteral("&Alles"));
    auto* vanVak = new QLineEdit(DatumTekst(maandag));
    auto* totVak = new QLineEdit(DatumTekst(maandag.addDays(6)));
    auto* vanLabel = new QLabel(QStringLiteral("&van"));
    auto* totLabel = new QLabel(QStringLiteral("&tot en met"));
    vanLabel->setBuddy(vanVak);
    totLabel->setBuddy(totVak);
    week->setChecked(true);
    // Checking the week button sends no signal from `periode`, so the date boxes are switched off
    // by hand to match.
    for (QWidget* w : {static_cast<QWidget*>(vanVak), static_cast<QWidget*>(totVak),
                       static_cast<QWidget*>(vanLabel), static_cast<QWidget*>(totLabel)})
        w->setEnabled(false);
    QObject::connect(periode, &QRadioButton::toggled, &d, [=](bool aan) {
        for (QWidget* w : {static_cast<QWidget*>(vanVak), static_cast<QWidget*>(totVak),
                           static_cast<QWidget*>(vanLabel), static_cast<QWidget*>(totLabel)})
            w->setEnabled(aan);
    });
    rooster->addWidget(week, 0, 0, 1, 4);
    rooster->addWidget(periode, 1, 0);
    rooster->addWidget(vanLabel, 1, 1);
    rooster->addWidget(vanVak, 1, 2);
    rooster->addWidget(totLabel, 2, 1);
    rooster->addWidget(totVak, 2, 2);
    rooster->addWidget(alles, 3, 0, 1, 4);
    auto* knoppen = new QDialogButtonBox;
    // Enter is Oke wherever the focus is, also on Cancel after Tab passed it.
    QPushButton* oke = knoppen->addButton(QStringLiteral("&Oke"), QDialogButtonBox::AcceptRole);
    QPushButton* annuleer =
        knoppen->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    annuleer->setAutoDefault(false);
    oke->setAutoDefault(false);
    oke->setDefault(true);
    rooster->addWidget(knoppen, 4, 0, 1, 4);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Checks the input before accepting: a return without d.accept() leaves the dialog open with
    // what was typed. `van` and `tot` are written only on the way to accept, so after a cancel the
    // caller's dates are untouched.
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &d, [&] {
        if (periode->isChecked()) {
            const QDate vandaag = t.klok->vandaag();
            const auto v = LeesDatum(vanVak->text(), vandaag),
                       w = LeesDatum(totVak->text(), vandaag);
            if (!v || !w) {
                t.gesprek->meld(GeenDatumMelding);
                (v ? totVak : vanVak)->setFocus();
                return;
            }
            if (*w < *v) {
                t.gesprek->meld(QStringLiteral("De periode eindigt voor zij begint."));
                totVak->setFocus();
                return;
            }
            van = *v;
            tot = *w;
        } else if (week->isChecked()) {
            van = maandag;
            tot = maandag.addDays(6);
        } else {
            // Two invalid dates leave both sides open, which is how everything is asked for.
            van = tot = QDate();
        }
        d.accept();
    });
    return d.exec() == QDialog::Accepted;
}

QString kiesBestand(QWidget* ouder, bool opslaan)
{
    if (opslaan) {
        QString pad = QFileDialog::getSaveFileName(
            ouder, QStringLiteral("Exporteren naar agenda-bestand"),
            QDir::home().filePath(QStringLiteral("dagrol.ics")), Filter);
        // An empty path means cancelled and has to stay empty: with a suffix added, the caller
        // would take it for a chosen file.
        if (!pad.isEmpty() && !pad.contains(QLatin1Char('.'))) pad += QStringLiteral(".ics");
        return pad;
    }
    return QFileDialog::getOpenFileName(ouder, QStringLiteral("Importeren uit agenda-bestand"),
                                        QString(), Filter);
}

// The reader used when the caller supplies none. It runs on the reading thread, so it may not
// touch a widget; progress and cancel go through `voortgang` alone.
Resultaat<GelezenAgenda> leesBestand(const QString& pad, const LeesGrenzen& grenzen,
                                     LeesVoortgang& voortgang)
{
    auto inhoud = LeesAgendaBestand(pad);
    if (!inhoud) return inhoud.fout();
    return LeesAgenda(*inhoud, QTimeZone::systemTimeZone(), grenzen, &voortgang);
}

// The read runs on a thread of its own while the window shows how far it is; Cancel stops it.
// Empty when the user cancelled.
std::optional<Resultaat<GelezenAgenda>> leesMetVoortgang(QWidget* ouder,
                                                         const AgendaBestandKeuze& keuze,
                                                         const QString& pad,
                                                         const LeesGrenzen& grenzen)
{
    // The thread's function holds references to these locals, so they must outlive it: no path may
    // leave this function between start and wait.
    LeesVoortgang voortgang;
    std::optional<Resultaat<GelezenAgenda>> uitkomst;
    const auto lees = keuze.lees ? keuze.lees : leesBestand;
    // QThread::create returns a thread that is not yet running and belongs to the caller, hence
    // the unique_ptr.
    std::unique_ptr<QThread> draad(
        QThread::create([&] { uitkomst.emplace(lees(pad, grenzen, voortgang)); }));
    QProgressDialog dialoog(ImportLeestTekst, QStringLiteral("&Cancel"), 0, 1000, ouder);
    dialoog.setWindowTitle(QStringLiteral("Importeren uit agenda-bestand"));
    dialoog.setWindowModality(Qt::WindowModal);
    dialoog.setMinimumDuration(400);
    dialoog.setMinimumWidth(420);  // room for the whole caption
    // By default the dialog resets and hides itself at its maximum. Here the end of the thread
    // decides, not the bar.
    dialoog.setAutoClose(false);
    dialoog.setAutoReset(false);
    QEventLoop lus;
    QTimer tik;
    tik.setInterval(50);
    // The threads meet in an atomic number, which the window fetches here every 50 ms. A promille
    // of 1000 is shown as 999, below the maximum, and a cancelled dialog gets no more values.
    QObject::connect(&tik, &QTimer::timeout, &dialoog, [&] {
        if (!dialoog.wasCanceled()) dialoog.setValue(qBound(0, voortgang.promille.load(), 999));
    });
    // Cancel does not leave the loop. It raises the flag and the loop runs on until the thread
    // ends, because the worker still uses the locals above.
    QObject::connect(&dialoog, &QProgressDialog::canceled, &dialoog, [&] {
        voortgang.afgebroken = true;
        dialoog.setLabelText(QStringLiteral("Het lezen wordt afgebroken…"));
    });
    // Connected before the start, so that the end of a very short read is not missed. The signal
    // comes from the other thread and is queued, so quit runs in this thread's event handling.
    QObject::connect(draad.get(), &QThread::finished, &lus, &QEventLoop::quit);
    draad->start();
    dialoog.setValue(0);
    tik.start();
    lus.exec();
    // The finished signal is sent just before the thread is really gone; wait joins it, after
    // which `uitkomst` can be read and the QThread destroyed.
    draad->wait();
    // The flag is tested first: a read that completed just as the user cancelled is dropped too.
    if (voortgang.afgebroken) return std::nullopt;
    return uitkomst;
}

}  // namespace

// What the text says of Nee and Annuleren has to match ImporteerAgendaBestand: Nee keeps
// ImportKeuze::Overslaan, Annuleren returns before anything is imported.
QString ImportVraag(int aantal)
{
    return aantal == 1
               ? QStringLiteral(
                     "1 afspraak ligt buiten de werktijd of op een verlofdag: toch opnemen?\n"
                     "(Nee: die afspraak wordt overgeslagen. Annuleren: er wordt niets "
                     "opgenomen.)")
               : QStringLiteral(
                     "%1 afspraken liggen buiten de werktijd of op een verlofdag: toch opnemen?\n"
                     "(Nee: die afspraken worden overgeslagen. Annuleren: er wordt niets "
                     "opgenomen.)")
                     .arg(aantal);
}

// Fills `kies` and `periode`, in the order of the members; `lees` stays empty, for which
// leesMetVoortgang puts leesBestand.
AgendaBestandKeuze AgendaBestandKeuze::platform() { return {kiesBestand, vraagPeriode}; }

void ExporteerAgenda(VensterToestand& t, WeekVenster& week, const AgendaBestandKeuze& keuze)
{
    QDate van, tot;
    if (!keuze.periode(t, week.venster(), week.datumVanDag(0), van, tot)) return;
    const QString pad = keuze.kies(week.venster(), true);
    if (pad.isEmpty()) return;
    // These two outlive the block: the BezigAanwijzer ends with it, before the file is written and
    // the result told.
    QByteArray tekst;
    QString wat;
    {
        BezigAanwijzer bezig;
        auto inhoud =
            LeesVoorExport(*t.GedeeldeDatabase, t.GetoondeGebruiker, van, tot, t.opties.vertraging);
        if (!inhoud) {
            t.gesprek->meld(
                QStringLiteral("Er is niets geëxporteerd: de database gaf een fout.\n") +
                inhoud.fout().melding());
            return;
        }
        auto geschreven = SchrijfAgenda(*inhoud, QTimeZone::systemTimeZone(), t.klok->nu());
        if (!geschreven) {
            t.gesprek->meld(geschreven.fout().melding());
            return;
        }
        tekst = *geschreven;
        wat =
            Aantal(inhoud->afspraken.size(), QStringLiteral("afspraak"),
                   QStringLiteral("afspraken")) +
            QStringLiteral(", ") +
            Aantal(inhoud->verlofdagen.size() + inhoud->verplichteDagen.size(),
                   QStringLiteral("verlofdag"), QStringLiteral("verlofdagen")) +
            QStringLiteral(", ") +
            Aantal(inhoud->notities.size(), QStringLiteral("notitie"), QStringLiteral("notities"));
    }
    // Written whole or not at all: an existing file is replaced only by a complete one.
    QSaveFile bestand(pad);
    // The order counts: commit, which puts the new file in place, runs only after all bytes were
    // accepted. On an earlier failure QSaveFile discards its temporary file when `bestand` goes.
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(tekst) != tekst.size() ||
        !bestand.commit()) {
        t.gesprek->meld(QStringLiteral("Het bestand '%1' kan niet worden geschreven: %2")
                            .arg(pad, bestand.errorString()));
        return;
    }
    t.gesprek->meld(QStringLiteral("De agenda is geëxporteerd naar '%1' (%2).").arg(pad, wat));
}

void ImporteerAgendaBestand(VensterToestand& t, WeekVenster& week, Agendaimport& import,
                            const AgendaBestandKeuze& keuze)
{
    const QString pad = keuze.kies(week.venster(), false);
    if (pad.isEmpty()) return;
    // Two layers: the optional says whether the read was cancelled, the Resultaat in it whether it
    // failed.
    auto gelezen = leesMetVoortgang(week.venster(), keuze, pad, ImportGrenzen(t.klok->vandaag()));
    if (!gelezen) return;  // cancelled: nothing read, nothing to say
    if (!*gelezen) {
        t.gesprek->meld(gelezen->fout().melding());
        return;
    }
    GelezenAgenda& agenda = **gelezen;
    const QString databaseFout =
        QStringLiteral("Er is niets geïmporteerd: de database gaf een fout.\n");
    ImportKeuze wat = ImportKeuze::Overslaan;
    // In a lambda of its own, so that the BezigAanwijzer is gone before a message or question
    // appears.
    Resultaat<int> vragen = [&] {
        BezigAanwijzer bezig;
        return TelImportVragen(*t.GedeeldeDatabase, t.GetoondeGebruiker, agenda, t.opties);
    }();
    if (!vragen) {
        t.gesprek->meld(databaseFout + vragen.fout().melding());
        return;
    }
    // The editor's question, once for all of them; "bevestig" answers it in advance.
    if (*vragen > 0) {
        // Take 3 such appointments: Ja passes TochBoeken, Nee leaves Overslaan and those 3 are
        // left out, Annuleren ends here without a call to importeer.
        const Antwoord antwoord = t.opties.bevestig != 0
                                      ? Antwoord::Ja
                                      : t.gesprek->vraagOfAnnuleer(ImportVraag(*vragen));
        if (antwoord == Antwoord::Annuleren) return;
        if (antwoord == Antwoord::Ja) wat = ImportKeuze::TochBoeken;
    }
    // Into another's diary the owner is mailed what changed, as by the editor.
    Resultaat<ImportVerslag> verslag = [&] {
        BezigAanwijzer bezig;
        return import.importeer(t.GetoondeGebruiker, agenda, ImportAntwoorden{wat, false, {}, {}},
                                t.opties);
    }();
    if (!verslag) {
        t.gesprek->meld(databaseFout + verslag.fout().melding());
        return;
    }
    t.gesprek->meld(verslag->tekst());
}
