#pragma once
// The server's bytes gathered into whole replies, as a rule without a socket. A reply is one or
// more lines ended by LF (CR LF on the wire); a line "250-..." says that more lines follow, the
// line "250 ..." ends the reply. What a server may send is bounded: a line holds at most 512
// bytes with its CR LF (RFC 5321, 4.5.3.1.5) and a reply at most a few kB, so that a server that
// streams without end can neither fill the memory nor hold the window.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class SmtpAntwoordLezer {
public:
    static constexpr qsizetype MaxRegel = 512;
    static constexpr qsizetype MaxAntwoord = 4096;

    // Adds what the connection delivered. False once the server went beyond a limit: the reader
    // then takes nothing more, and `fout` says what happened.
    bool voegToe(const QByteArray& bytes);
    // The next whole reply (its lines with their line ends), while there is one.
    std::optional<QString> volgende();

    bool mislukt() const { return !fout_.isEmpty(); }
    const QString& fout() const { return fout_; }

private:
    QByteArray buffer_;            // received, not yet given out as a reply
    qsizetype gecontroleerd_ = 0;  // buffer_ up to here is whole lines within the limits
    qsizetype antwoordBegin_ = 0;  // where the reply being received begins in buffer_
    QList<qsizetype> einden_;      // where each whole reply in buffer_ ends
    QString fout_;
};
