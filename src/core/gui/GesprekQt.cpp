#include "core/gui/GesprekQt.h"

#include "core/Programma.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString titelOf(const QString& titel) { return titel.isEmpty() ? Programma::naam() : titel; }

// Message boxes show the normal pointer even while an operation shows the hourglass.
struct NormaleAanwijzer {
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
    return box.exec() == QMessageBox::Yes;
}

Antwoord GesprekQt::vraagOfAnnuleer(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    QMessageBox box(QMessageBox::Question, titelOf(titel), tekst,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ouder_);
    box.setDefaultButton(QMessageBox::Yes);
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
    return ok ? antwoord : QString();
}

void GesprekQt::alarm(const QString& tekst, const QString& titel)
{
    NormaleAanwijzer a;
    QMessageBox box(QMessageBox::NoIcon, titelOf(titel), tekst, QMessageBox::Ok, nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
