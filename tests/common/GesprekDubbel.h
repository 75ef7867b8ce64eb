#pragma once
// The test double of the dialogue: records every text shown and answers from a script.

#include "core/Gesprek.h"

#include <QQueue>
#include <QStringList>

class GesprekDubbel : public Gesprek {
public:
    QStringList getoond;            // every text, in order
    QStringList meldingen;          // notices and errors
    QStringList vragen;             // questions
    QStringList invoervragen;       // prompts of input boxes
    QStringList alarmen;
    QQueue<bool> antwoorden;        // answers to questions; No when empty
    QQueue<Antwoord> keuzes;        // answers to questions that can be cancelled; No when empty
    QQueue<QString> invoer_;        // answers to input boxes; empty (stop) when empty

    void meld(const QString& tekst, const QString&) override { getoond << tekst; meldingen << tekst; }
    bool vraag(const QString& tekst, const QString&) override
    {
        getoond << tekst;
        vragen << tekst;
        return antwoorden.isEmpty() ? false : antwoorden.dequeue();
    }
    Antwoord vraagOfAnnuleer(const QString& tekst, const QString&) override
    {
        getoond << tekst;
        vragen << tekst;
        return keuzes.isEmpty() ? Antwoord::Nee : keuzes.dequeue();
    }
    QString invoer(const QString& vraag, const QString&, const QString& voorstel) override
    {
        getoond << vraag;
        invoervragen << vraag;
        voorstellen << voorstel;
        return invoer_.isEmpty() ? QString() : invoer_.dequeue();
    }
    void alarm(const QString& tekst, const QString&) override { getoond << tekst; alarmen << tekst; }
    QList<QStringList> lijsten;     // the lines of each notice with a list (its text: meldingen)
    void meldLijst(const QString& tekst, const QStringList& regels, const QString&) override
    {
        getoond << tekst;
        meldingen << tekst;
        lijsten << regels;
    }
    QStringList voorstellen;
};
