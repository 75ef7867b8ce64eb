#pragma once
// The dialogue with the user: every message box, question and input box goes through here,
// so a test can read the exact Dutch texts and answer them from a script.

#include <QString>
#include <QStringList>

// The answer to a question that can also be cancelled.
enum class Antwoord { Ja, Nee, Annuleren };

class Gesprek {
public:
    virtual ~Gesprek() = default;
    // A notice or error: only an OK button, no icon.
    virtual void meld(const QString& tekst, const QString& titel = {}) = 0;
    // A question: Yes and No with the question icon; true only for Yes.
    virtual bool vraag(const QString& tekst, const QString& titel = {}) = 0;
    // A question with Yes, No and Cancel and the question icon; Escape cancels. A dialogue that
    // has no such box asks it as a Yes/No question.
    virtual Antwoord vraagOfAnnuleer(const QString& tekst, const QString& titel = {})
    {
        return vraag(tekst, titel) ? Antwoord::Ja : Antwoord::Nee;
    }
    // An input box; the empty text both when cleared and when cancelled.
    virtual QString invoer(const QString& vraag, const QString& titel = {},
                           const QString& voorstel = {}) = 0;
    // The alarm: on top of every window, OK only.
    virtual void alarm(const QString& tekst, const QString& titel = {}) = 0;
    // A notice with a list that may be long (names, one a line): the text, then the lines in a
    // list that scrolls; OK only.
    virtual void meldLijst(const QString& tekst, const QStringList& regels,
                           const QString& titel = {})
    {
        meld(tekst + QLatin1Char('\n') + regels.join(QLatin1Char('\n')), titel);
    }
};
