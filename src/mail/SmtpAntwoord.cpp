/*
 * Incoming bytes pile up in one buffer. voegToe walks it line by line, checks the limits and
 * records where each complete reply ends; volgende cuts those replies off the front, oldest first.
 * The stored positions count from the start of the buffer, so removing bytes means shifting them
 * all. Going over a limit empties the buffer and is final.
 */
#include "mail/SmtpAntwoord.h"

namespace {

// A line "250-..." is followed by more lines of the same reply.
bool gaatDoor(const QByteArray& buffer, qsizetype begin, qsizetype einde)
{
    // The length includes the LF: a bare "250" with LF has length 4 and its fourth byte is the LF,
    // so it ends the reply.
    return einde - begin >= 4 && buffer[begin + 3] == '-';
}

}  // namespace

bool SmtpAntwoordLezer::voegToe(const QByteArray& bytes)
{
    if (mislukt()) return false;
    buffer_ += bytes;
    for (;;) {
        const qsizetype eind = buffer_.indexOf('\n', gecontroleerd_);
        if (eind < 0) {
            if (buffer_.size() - gecontroleerd_ > MaxRegel)
                fout_ = QStringLiteral("de mailserver stuurt een regel van meer dan %1 bytes")
                            .arg(MaxRegel);
            break;
        }
        const qsizetype begin = gecontroleerd_;
        gecontroleerd_ = eind + 1;
        if (gecontroleerd_ - begin > MaxRegel) {
            fout_ = QStringLiteral("de mailserver stuurt een regel van meer dan %1 bytes")
                        .arg(MaxRegel);
            break;
        }
        if (gecontroleerd_ - antwoordBegin_ > MaxAntwoord) {
            fout_ = QStringLiteral("de mailserver stuurt een antwoord van meer dan %1 bytes")
                        .arg(MaxAntwoord);
            break;
        }
        if (!gaatDoor(buffer_, begin, gecontroleerd_)) {
            einden_ << gecontroleerd_;
            antwoordBegin_ = gecontroleerd_;
        }
    }
    if (!mislukt()) return true;
    buffer_.clear();
    einden_.clear();
    gecontroleerd_ = antwoordBegin_ = 0;
    return false;
}

std::optional<QString> SmtpAntwoordLezer::volgende()
{
    if (einden_.isEmpty()) return std::nullopt;
    const qsizetype eind = einden_.takeFirst();
    const QString antwoord = QString::fromUtf8(buffer_.left(eind));
    buffer_.remove(0, eind);
    // With ends at 10 and 25, taking the first reply leaves the second ending at 15.
    for (qsizetype& e : einden_) e -= eind;
    gecontroleerd_ -= eind;
    antwoordBegin_ -= eind;
    return antwoord;
}
