// The fatal report: its exact text, no busy pointer left over it, and the window it ends.

#include "GesprekDubbel.h"

#include "core/Resultaat.h"
#include "core/gui/FoutMelding.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

class TstFoutMelding : public QObject {
    Q_OBJECT

private slots:
    void meldtEnSluit()
    {
        QWidget venster;
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        GesprekDubbel gesprek;
        MeldFout(gesprek, &venster, {"3024", "Kan bestand 'x.mdb' niet vinden."},
                 QStringLiteral("database niet gevonden"));
        QCOMPARE(gesprek.meldingen,
                 QStringList{"3024 Kan bestand 'x.mdb' niet vinden. in module database niet gevonden"});
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!venster.isVisible());
        // Without an engine number the description stands alone.
        QCOMPARE(FoutMelding({{}, "geen toegang"}, "x"), QStringLiteral("geen toegang in module x"));
    }
};

QTEST_MAIN(TstFoutMelding)
#include "tst_foutmelding.moc"
