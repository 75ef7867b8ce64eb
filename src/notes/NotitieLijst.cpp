#include "notes/NotitieLijst.h"

QString NotitieRegel(const Notitie& notitie)
{
    return notitie.afgewerkt ? AfgewerktTeken + notitie.opmerkingen : notitie.opmerkingen;
}

QString TekstUitNotitieRegel(const QString& regel)
{
    return regel.startsWith(AfgewerktTeken) ? regel.mid(AfgewerktTeken.size()) : regel;
}
