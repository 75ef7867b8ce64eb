#include "admin/Rechten.h"

#include "store/Medewerkers.h"

namespace {

bool isBeheerderVanAlleSecties(const Rechten& r)
{
    return !r.aangemeld.isEmpty() && r.beheerderSectie && r.beheerderSectie->isEmpty();
}

}  // namespace

Resultaat<Rechten> LeesRechten(Database& db, const QString& aangemeld)
{
    auto sectie = ZoekBeheerder(db, aangemeld);
    if (!sectie) return sectie.fout();
    return Rechten{aangemeld, *sectie, false};
}

Resultaat<Rechten> LeesBeheerRechten(Database& db, const QString& aangemeld)
{
    auto alle = TelBeheerdersVanAlleSecties(db);
    if (!alle) return alle.fout();
    if (*alle == 0) return Rechten{aangemeld, std::nullopt, true};
    return LeesRechten(db, aangemeld);
}

Gelukt MagAgendaGebruiken(const Rechten& r, const Medewerker& eigenaar)
{
    if (!r.aangemeld.isEmpty() && eigenaar.usernaam == r.aangemeld) return {};
    if (r.aangemeld.isEmpty() || !r.beheerderSectie)
        return Fout::geweigerd(
            QStringLiteral("Alleen een beheerder mag de agenda van een ander gebruiken."));
    if (r.beheerderSectie->isEmpty() || *r.beheerderSectie == eigenaar.sectie) return {};
    return Fout::geweigerd(QStringLiteral("U beheert alleen de sectie %1; %2 hoort daar niet bij.")
                               .arg(*r.beheerderSectie, eigenaar.naam));
}

Gelukt MagMedewerkersBeheren(const Rechten& r)
{
    if (r.zonderBeheerders || isBeheerderVanAlleSecties(r)) return {};
    return Fout::geweigerd(
        QStringLiteral("Alleen een beheerder van alle secties mag dit ('%1' is dat niet).")
            .arg(r.aangemeld));
}

Gelukt MagDienstWachtwoordZetten(const Rechten& r, const Medewerker& eigenaar)
{
    if (r.zonderBeheerders) return {};
    return MagAgendaGebruiken(r, eigenaar);
}

Gelukt MagJaarOpschonen(const Rechten& r)
{
    if (isBeheerderVanAlleSecties(r)) return {};
    return Fout::geweigerd(QStringLiteral("Alleen een beheerder van alle secties mag een jaar "
                                          "opschonen ('%1' is dat niet).")
                               .arg(r.aangemeld));
}

Resultaat<QList<Medewerker>> BruikbareAgendas(Database& db, const QString& aangemeld)
{
    auto rechten = LeesRechten(db, aangemeld);
    if (!rechten) return rechten.fout();
    auto alle = LeesMedewerkers(db);
    if (!alle) return alle.fout();
    QList<Medewerker> uit;
    for (const Medewerker& m : *alle)
        if (m.usernaam == aangemeld) uit.prepend(m);
        else if (MagAgendaGebruiken(*rechten, m)) uit << m;
    return uit;
}

MenuZichtbaarheid ZichtbaarheidVoor(const std::optional<QString>& sectie)
{
    if (!sectie) return {};
    const bool alle = sectie->isEmpty();
    return {alle, alle, true, true};
}

QList<Medewerker> DagrolMedewerkers(const QList<Medewerker>& medewerkers, int k,
                                    const QString& sectie)
{
    QList<Medewerker> gekozen;
    for (qsizetype i = qMax(k, 0); i < medewerkers.size(); ++i)
        if (sectie.isEmpty() || medewerkers[i].sectie == sectie) gekozen << medewerkers[i];
    return gekozen;
}
