/*
 * Grants access by comparing user names and sections, and filters the employee table with that
 * same test.
 */
#include "admin/Rechten.h"

#include "store/Medewerkers.h"

bool MagAgendaGebruiken(const QString& aangemeld, const std::optional<QString>& beheerderSectie,
                        const Medewerker& eigenaar)
{
    // Stops a nameless logon first; otherwise an employee row with an empty user name would match
    // it in the next comparison.
    if (aangemeld.isEmpty()) return false;
    if (eigenaar.usernaam == aangemeld) return true;
    if (!beheerderSectie) return false;
    return beheerderSectie->isEmpty() || *beheerderSectie == eigenaar.sectie;
}

Resultaat<QList<Medewerker>> BruikbareAgendas(Database& db, const QString& aangemeld)
{
    auto sectie = ZoekBeheerder(db, aangemeld);
    if (!sectie) return sectie.fout();
    auto alle = LeesMedewerkers(db);
    if (!alle) return alle.fout();
    QList<Medewerker> uit;
    for (const Medewerker& m : *alle)
        if (m.usernaam == aangemeld) uit.prepend(m);
        else if (MagAgendaGebruiken(aangemeld, *sectie, m)) uit << m;
    return uit;
}
