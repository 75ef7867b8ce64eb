#include "ical/gui/Agendabestanden.h"

#include "appointments/Datum.h"
#include "core/DatumTekst.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Toestand.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/WeekVenster.h"
#include "ical/AgendaUitwisseling.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimeZone>

namespace {

const QString Filter = QStringLiteral("Agenda-bestanden (*.ics);;Alle bestanden (*)");

// Which part of the diary to export: the shown week, a typed period, or everything.
bool vraagPeriode(Toestand& t, QWidget* ouder, const QDate& maandag, QDate& van, QDate& tot)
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
    for (QWidget* w : {static_cast<QWidget*>(vanVak), static_cast<QWidget*>(totVak), static_cast<QWidget*>(vanLabel),
                       static_cast<QWidget*>(totLabel)})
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
    knoppen->addButton(QStringLiteral("&Oke"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoppen->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    rooster->addWidget(knoppen, 4, 0, 1, 4);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &d, [&] {
        if (periode->isChecked()) {
            const QDate vandaag = t.klok->vandaag();
            const auto v = LeesDatum(vanVak->text(), vandaag), w = LeesDatum(totVak->text(), vandaag);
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
            van = tot = QDate();
        }
        d.accept();
    });
    return d.exec() == QDialog::Accepted;
}

QString kiesBestand(QWidget* ouder, bool opslaan)
{
    if (opslaan) {
        QString pad = QFileDialog::getSaveFileName(ouder, QStringLiteral("Exporteren naar agenda-bestand"),
                                                   QDir::home().filePath(QStringLiteral("dagrol.ics")), Filter);
        if (!pad.isEmpty() && !pad.contains(QLatin1Char('.'))) pad += QStringLiteral(".ics");
        return pad;
    }
    return QFileDialog::getOpenFileName(ouder, QStringLiteral("Importeren uit agenda-bestand"), QString(), Filter);
}

}  // namespace

AgendaBestandKeuze AgendaBestandKeuze::platform() { return {kiesBestand, vraagPeriode}; }

void ExporteerAgenda(Toestand& t, WeekVenster& week, const AgendaBestandKeuze& keuze)
{
    QDate van, tot;
    if (!keuze.periode(t, week.venster(), week.datumVanDag(0), van, tot)) return;
    const QString pad = keuze.kies(week.venster(), true);
    if (pad.isEmpty()) return;
    QByteArray tekst;
    QString wat;
    {
        BezigAanwijzer bezig;
        auto inhoud = LeesVoorExport(*t.GedeeldeDatabase, t.GetoondeGebruiker, van, tot, t.opties.vertraging);
        if (!inhoud) {
            t.gesprek->meld(QStringLiteral("Er is niets geëxporteerd: de database gaf een fout.\n") + inhoud.fout().melding());
            return;
        }
        auto geschreven = SchrijfAgenda(*inhoud, QTimeZone::systemTimeZone(), t.klok->nu());
        if (!geschreven) {
            t.gesprek->meld(geschreven.fout().melding());
            return;
        }
        tekst = *geschreven;
        wat = QStringLiteral("%1 afspraken, %2 verlofdagen, %3 notities")
                  .arg(inhoud->afspraken.size())
                  .arg(inhoud->verlofdagen.size() + inhoud->verplichteDagen.size())
                  .arg(inhoud->notities.size());
    }
    // Written whole or not at all: an existing file is replaced only by a complete one.
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(tekst) != tekst.size() || !bestand.commit()) {
        t.gesprek->meld(QStringLiteral("Het bestand '%1' kan niet worden geschreven: %2").arg(pad, bestand.errorString()));
        return;
    }
    t.gesprek->meld(QStringLiteral("De agenda is geëxporteerd naar '%1' (%2).").arg(pad, wat));
}

void ImporteerAgendaBestand(Toestand& t, WeekVenster& week, const AgendaBestandKeuze& keuze)
{
    const QString pad = keuze.kies(week.venster(), false);
    if (pad.isEmpty()) return;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        t.gesprek->meld(QStringLiteral("Het bestand '%1' kan niet worden gelezen: %2").arg(pad, bestand.errorString()));
        return;
    }
    auto gelezen = LeesAgenda(bestand.readAll(), QTimeZone::systemTimeZone(), ImportTotEnMet(t.klok->vandaag()));
    if (!gelezen) {
        t.gesprek->meld(QStringLiteral("Er is niets geïmporteerd. ") + gelezen.fout().melding());
        return;
    }
    const ImportKeuze wat = t.gesprek->vraag(ImportVraag) ? ImportKeuze::TochBoeken : ImportKeuze::Overslaan;
    Resultaat<ImportVerslag> verslag = [&] {
        BezigAanwijzer bezig;
        return ImporteerAgenda(*t.GedeeldeDatabase, t.GetoondeGebruiker, *gelezen, wat, t.opties);
    }();
    if (!verslag) {
        t.gesprek->meld(QStringLiteral("Er is niets geïmporteerd: de database gaf een fout.\n") + verslag.fout().melding());
        return;
    }
    week.VernieuwWeek();
    week.HerlaadAlarmen();
    t.gesprek->meld(verslag->tekst());
}
