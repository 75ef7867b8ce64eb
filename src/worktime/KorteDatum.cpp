#include "worktime/KorteDatum.h"

#include "appointments/Datum.h"

QString KorteDatum(const QDate& datum) { return datum.toString(QStringLiteral("dd-MM-yy")); }

std::optional<QDate> LeesKorteDatum(const QString& tekst, const QDate& vandaag)
{
    return LeesDatum(tekst, vandaag, TweeCijferJaar::Dichtstbij);
}
