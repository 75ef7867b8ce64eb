// The mails of a joint booking: one for every participant but the one who booked, each naming
// him, with his name read once for them all.

#include "MelderDubbel.h"
#include "TestToestand.h"
#include "mail/Smtp.h"
#include "wijziging/Wijzigingen.h"
#include "store/Medewerkers.h"

#include <QtTest>

class TstGezamenlijkeMail : public QObject {
    Q_OBJECT

private slots:
    void eenNaamVoorAllen()
    {
        TestToestand o;
        QList<Medewerker> deelnemers{ZoekMedewerker(o.db.db(), QStringLiteral("jan"))->value()};
        for (const char* u : {"anna", "bert", "cor"}) {
            o.db.voegGebruikerToe(QString::fromLatin1(u), QString::fromLatin1(u).toUpper());
            deelnemers << ZoekMedewerker(o.db.db(), QString::fromLatin1(u))->value();
        }
        const Afspraak a{QDate(1998, 1, 5),         QTime(9, 0), QTime(10, 0),
                         QStringLiteral("Overleg"), false,       QStringLiteral("uid-1")};

        // Without a sender nothing is read.
        o.db->nulOpdrachten();
        MeldGezamenlijk(o.t, a, deelnemers);
        QCOMPARE(o.db->aantalOpdrachten(), 0);

        MelderDubbel melder;
        o.t.melder = &melder;
        o.db->nulOpdrachten();
        MeldGezamenlijk(o.t, a, deelnemers);
        QCOMPARE(o.db->aantalOpdrachten(), 1);
        QStringList aan;
        for (const Notificatie& n : melder.verstuurd) {
            aan << n.aan;
            QVERIFY2(n.bericht.contains(QStringLiteral("Jan Jansen (jan)")), qPrintable(n.bericht));
            QCOMPARE(n.agendaMethode, QStringLiteral("REQUEST"));
        }
        QCOMPARE(aan, (QStringList{"anna", "bert", "cor"}));
    }
};

QTEST_GUILESS_MAIN(TstGezamenlijkeMail)
#include "tst_gezamenlijkemail.moc"
