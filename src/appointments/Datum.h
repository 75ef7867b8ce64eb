#pragma once
// Typed dates, read day first everywhere in the program: dd-mm-yyyy, d-m-yy or d-m (the current
// year), with "-", "/" or "." between the parts.

#include "core/DatumTekst.h"

#include <QDate>
#include <QString>
#include <optional>

// Where a two-digit year lands.
enum class TweeCijferJaar {
    Venster,     // 30..99 in the 1900s, 00..29 in the 2000s (the usual regional setting)
    Dichtstbij,  // the century that puts the year nearest to today
};

std::optional<QDate> LeesDatum(const QString& tekst, const QDate& vandaag,
                               TweeCijferJaar eeuw = TweeCijferJaar::Venster);

inline const QString GeenDatumMelding = QStringLiteral("Geen geldige datum! Typ de datum als dd-mm-jjjj.");
