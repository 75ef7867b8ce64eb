#pragma once
// The stable identity of an appointment or a note: the iCalendar UID that every export writes and
// by which an import knows what it booked before. A row written before the identity was kept has
// none stored; its identity is the one the export gave it then, made from what identified it
// (owner, date and start; for a note owner, date, text and its place among equal notes of that
// day), and the first change or move of the row stores it, so that it keeps it from then on.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// A new identity, unique everywhere: for an appointment or note made in this program.
QString NieuweUid();

QString AfgeleideAfspraakUid(const QString& usernaam, const QDate& datum, const QTime& starttijd);
// `keer` counts the notes of that day with the same text and no stored identity, from 0, in the
// order they were added.
QString AfgeleideNotitieUid(const QString& usernaam, const QDate& datum, const QString& tekst,
                            int keer);

// The start an occurrence had in its event's rule, as stored: UTC, yyyy-MM-ddTHH:mm:ssZ, or null.
QVariant AlsHerhaling(const QDateTime& herhaling);
QDateTime LeesHerhaling(const QVariant& waarde);
