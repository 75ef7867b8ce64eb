/*
 * Turns each kind of question or notice into a modal Qt box and its outcome into a plain return
 * value. Every method first puts a NormaleAanwijzer on its stack, so the arrow shows while the box
 * is open and the hourglass returns afterwards. An empty title becomes the program's name.
 */
#include "core/gui/Dialoog.h"
#include "core/gui/GesprekQt.h"

#include "core/Programma.h"
#include "core/gui/ToonGecentreerd.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QString titelOf(const QString& titel) { return titel.isEmpty() ? Programma::naam() : titel; }

// Message boxes show the normal pointer even while an operation shows the hourglass.
struct NormaleAanwijzer {
    // Noted once at construction, so the destructor removes an arrow only if the constructor added
    // one. The hourglass stays beneath it on Qt's cursor stack.
    bool bezig = QGuiApplication::overrideCursor() != nullptr;
    NormaleAanwijzer()
    {
        if (bezig) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormaleAanwijzer()
    {
        if (bezig) QGuiApplication::restoreOverrideCursor();
    }
};
}  // namespace

void GesprekQt::meld(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    QMessageBox box(QMessageBox::NoIcon, titelOf(titel), tekst, QMessageBox::Ok, ouder_);
    box.exec();
}

bool GesprekQt::vraag(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    QMessageBox box(QMessageBox::Question, titelOf(titel), tekst, QMessageBox::Yes | QMessageBox::No, ouder_);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without choosing Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

Antwoord GesprekQt::vraagOfAnnuleer(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    QMessageBox box(QMessageBox::Question, titelOf(titel), tekst,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ouder_);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button thus give Annuleren, never Nee.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Antwoord::Ja;
    case QMessageBox::No: return Antwoord::Nee;
    default: return Antwoord::Annuleren;
    }
}

QString GesprekQt::invoer(const QString& vraag, const QString& titel, const QString& voorstel)
{
    NormaleAanwijzer a;
    bool ok = false;
    const QString antwoord = QInputDialog::getText(ouder_, titelOf(titel), vraag, QLineEdit::Normal, voorstel, &ok);
    // A cancel gives a null string; isEmpty() alone cannot tell it from a box confirmed while
    // empty.
    return ok ? antwoord : QString();
}

void GesprekQt::alarm(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    // Has no parent, unlike the other boxes, so it does not depend on the state of the main
    // window; the flag below keeps it above other windows.
    QMessageBox box(QMessageBox::NoIcon, titelOf(titel), tekst, QMessageBox::Ok, nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void GesprekQt::meldLijst(const QString& tekst, const QStringList& regels, const QString& titel)
{
    NormaleAanwijzer a;
    QDialog venster(ouder_, DialoogVlaggen());
    venster.setObjectName(QStringLiteral("MeldLijst"));
    venster.setWindowTitle(titelOf(titel));
    auto* uitleg = new QLabel(tekst, &venster);
    // Keeps Qt from reading text with angle brackets as markup.
    uitleg->setTextFormat(Qt::PlainText);
    uitleg->setWordWrap(true);
    auto* lijst = new QListWidget(&venster);
    lijst->setObjectName(QStringLiteral("regels"));
    lijst->addItems(regels);
    lijst->setAccessibleName(QStringLiteral("Lijst"));
    uitleg->setBuddy(lijst);
    const QFontMetrics maat = lijst->fontMetrics();
    // Room for 4 to 12 lines: 2 lines still get 4, and 30 get 12. With a line spacing of 16
    // pixels, 12 lines make a minimum height of 12 * 16 + 8 = 200.
    const int zichtbaar = std::clamp(int(regels.size()), 4, 12);  // more lines scroll
    lijst->setMinimumSize(maat.horizontalAdvance(QLatin1Char('x')) * 50,
                          maat.lineSpacing() * zichtbaar + 8);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok, &venster);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &venster, &QDialog::accept);
    auto* opbouw = new QVBoxLayout(&venster);
    opbouw->addWidget(uitleg);
    opbouw->addWidget(lijst, 1);
    opbouw->addWidget(knoppen);
    venster.adjustSize();
    // Centres on the parent's window only while the parent is visible; otherwise no window is
    // passed, as in ToonDialoog.
    ToonGecentreerd(&venster, ouder_ && ouder_->isVisible() ? ouder_->window() : nullptr, 1);
}
