// The about box's animation over time: typing, the facts, the flicker, and the click that ends it.

#include "help/CopyrightAnimatie.h"

#include <QTest>

namespace {
// Checks the animation purely as a function of time, without a clock, timer or window. The tests
// pass in milliseconds since the start: op() gives the picture at that moment and volgende() the
// moment of the next change. The phases follow each other as typing, then the facts with a flicker
// in cycles of KnipperMs, and after a klik() in that phase the end at a cycle boundary. The second
// constructor argument seeds the random places, which makes a run repeatable.
const QString Melding = QStringLiteral("Copyright (c) 1998 TARVEN");
// Has to stay below Melding, as it is computed from its size at start-up. The notice has 25
// characters, so the last appears at 24 * TypMs and the typing ends at 25 * TypMs.
const qint64 TypEinde = Melding.size() * CopyrightAnimatie::TypMs;

// The positions where two texts of equal length differ.
QList<int> verschillen(const QString& a, const QString& b)
{
    QList<int> r;
    // Reads b at the positions of a, so b may not be shorter. knipperen compares the sizes before
    // it calls this.
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) r << i;
    return r;
}
}  // namespace

class TestCopyrightAnimatie : public QObject {
    Q_OBJECT
private slots:
    void typen()
    {
        CopyrightAnimatie a(Melding, 1);
        for (int k = 1; k <= Melding.size(); ++k) {
            // Letter k is the newest from (k - 1) * TypMs up to 1 ms before k * TypMs. The checks
            // take the first and the last millisecond of that stretch, and volgende() must name
            // the one after it.
            const qint64 ms = (k - 1) * CopyrightAnimatie::TypMs;
            QCOMPARE(a.op(ms), (CopyrightAnimatie::Beeld{Melding.left(k), false, false}));
            QCOMPARE(a.op(ms + CopyrightAnimatie::TypMs - 1).melding, Melding.left(k));
            QCOMPARE(a.volgende(ms), ms + CopyrightAnimatie::TypMs);
        }
        QVERIFY(a.op(TypEinde).feiten);
    }

    // Each cycle differs from the notice in at most one place, by the case rule, for 0.5 s.
    void knipperen()
    {
        CopyrightAnimatie a(Melding, 42);
        QSet<int> plaatsen;
        for (int c = 0; c < 400; ++c) {
            const qint64 begin = TypEinde + c * CopyrightAnimatie::KnipperMs;
            const auto beeld = a.op(begin);
            QVERIFY(beeld.feiten && !beeld.klaar);
            QCOMPARE(beeld.melding.size(), Melding.size());
            const QList<int> anders = verschillen(beeld.melding, Melding);
            // No difference is allowed too: Wissel leaves a space, digit or bracket as it is.
            QVERIFY(anders.size() <= 1);
            for (int p : anders) {
                QCOMPARE(beeld.melding[p], CopyrightAnimatie::Wissel(Melding[p]));
                plaatsen << p;
            }
            // The picture must hold to the last millisecond of the cycle, with the next change
            // exactly at the boundary.
            QCOMPARE(a.op(begin + CopyrightAnimatie::KnipperMs - 1).melding, beeld.melding);
            QCOMPARE(a.volgende(begin), begin + CopyrightAnimatie::KnipperMs);
        }
        QVERIFY(plaatsen.size() > 5);  // random places, not always the same
        // The same seed gives the same flicker, also when asked again from the start.
        CopyrightAnimatie b(Melding, 42);
        // a has been asked up to cycle 399 and b for nothing yet, but both must give the same
        // picture for cycle 7. The answer may depend on the seed and the time, not on earlier
        // calls.
        QCOMPARE(b.op(TypEinde + 7 * CopyrightAnimatie::KnipperMs),
                 a.op(TypEinde + 7 * CopyrightAnimatie::KnipperMs));
    }

    void hoofdletterRegel_data()
    {
        QTest::addColumn<QChar>("teken");
        QTest::addColumn<QChar>("getoond");
        QTest::newRow("lower case") << QChar('a') << QChar('A');
        QTest::newRow("capital") << QChar('T') << QChar('t');
        QTest::newRow("space") << QChar(' ') << QChar(' ');
        QTest::newRow("digit") << QChar('9') << QChar('9');
        QTest::newRow("bracket") << QChar('(') << QChar('(');
        QTest::newRow("code 91 is above 90") << QChar('[') << QChar('[');
        // The rule is not limited to A to Z: é (E9) becomes É (C9).
        QTest::newRow("accented") << QChar(0xE9) << QChar(0xC9);
    }
    void hoofdletterRegel()
    {
        QFETCH(QChar, teken);
        QFETCH(QChar, getoond);
        QCOMPARE(CopyrightAnimatie::Wissel(teken), getoond);
    }

    void sluitNooitVanzelf()
    {
        CopyrightAnimatie a(Melding, 3);
        // Ten hours is 36,000,000 ms, and without a click the animation is still not finished.
        QVERIFY(!a.op(10LL * 3600 * 1000).klaar);
    }

    void klikTijdensTypenTeltNiet()
    {
        CopyrightAnimatie a(Melding, 3);
        // One millisecond too early. The click is dropped and not kept for later, so ten cycles
        // into the flicker the animation still runs.
        a.klik(TypEinde - 1);
        QVERIFY(!a.op(TypEinde + 10 * CopyrightAnimatie::KnipperMs).klaar);
    }

    void klikSluitBijVolgendeCyclus_data()
    {
        QTest::addColumn<qint64>("klik");
        // The first moment at which a click counts. It falls on a boundary itself, so the close
        // comes a full cycle later, the longest possible wait.
        QTest::newRow("at the start of the flicker") << TypEinde;
        // 123 ms into the fourth cycle, so the close is due at TypEinde + 4 * KnipperMs.
        QTest::newRow("within a cycle") << TypEinde + 3 * CopyrightAnimatie::KnipperMs + 123;
        // The last millisecond of the second cycle, so the close follows 1 ms later.
        QTest::newRow("just before a cycle ends")
            << TypEinde + 2 * CopyrightAnimatie::KnipperMs - 1;
    }
    void klikSluitBijVolgendeCyclus()
    {
        QFETCH(qint64, klik);
        CopyrightAnimatie a(Melding, 3);
        a.klik(klik);
        // The boundary after the click is the closing moment: klaar must be false 1 ms before it
        // and true from then on.
        const qint64 sluit = a.volgende(klik);
        QVERIFY(sluit - klik <= CopyrightAnimatie::KnipperMs);
        QVERIFY(!a.op(sluit - 1).klaar);
        QVERIFY(a.op(sluit).klaar);
        a.klik(sluit + 5000);  // a second click does not postpone it
        QVERIFY(a.op(sluit).klaar);
    }
};

QTEST_GUILESS_MAIN(TestCopyrightAnimatie)
#include "tst_copyrightanimatie.moc"
