/*
 * Implements the Gesprek interface with modal Qt boxes, so that code holding a Gesprek can ask and
 * report without using widgets itself.
 */
#pragma once
// The real dialogue: Qt message and input boxes with the program's button and icon rules.

#include "core/Gesprek.h"

class QWidget;

class GesprekQt : public Gesprek {
public:
    explicit GesprekQt(QWidget* ouder = nullptr) : ouder_(ouder) {}
    // Applies to boxes opened from now on.
    void zetOuder(QWidget* ouder) { ouder_ = ouder; }
    void meld(const QString& tekst, const QString& titel = {}) override;
    bool vraag(const QString& tekst, const QString& titel = {}) override;
    Antwoord vraagOfAnnuleer(const QString& tekst, const QString& titel = {}) override;
    QString invoer(const QString& vraag, const QString& titel = {}, const QString& voorstel = {}) override;
    void alarm(const QString& tekst, const QString& titel = {}) override;
    void meldLijst(const QString& tekst, const QStringList& regels,
                   const QString& titel = {}) override;

private:
    // Not owned, and may be null; a widget set here must outlive its use as parent.
    QWidget* ouder_;
};
