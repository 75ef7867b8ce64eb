// The time-box behaviour the three dialogs share: the rewrite on leaving and the order check.

#include "GesprekDubbel.h"

#include "appointments/Tijd.h"
#include "appointments/gui/TijdVak.h"
#include "core/Klok.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {
struct Venster {
    QWidget w;
    QLineEdit* begin = new QLineEdit(&w);
    QLineEdit* eind = new QLineEdit(&w);
    QLineEdit* verder = new QLineEdit(&w);
    Venster()
    {
        auto* l = new QVBoxLayout(&w);
        for (QLineEdit* e : {begin, eind, verder}) l->addWidget(e);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));  // the boxes take the focus only then
    }
    void verlaat(QLineEdit* vak, const QString& tekst)
    {
        vak->setFocus();
        vak->setText(tekst);
        QTest::keyClick(vak, Qt::Key_Tab);
        klaar();
    }
    // The order check of an end box runs once the focus has settled, as a queued call: run it.
    static void klaar()
    {
        QCoreApplication::sendPostedEvents();
    }
};
}  // namespace

class TstTijdVak : public QObject {
    Q_OBJECT

private slots:
    // The editor: every text is rewritten, also the empty one; an end before the begin is told.
    void editor()
    {
        Venster v;
        GesprekDubbel g;
        MaakTijdVak(v.begin, g);
        MaakTijdVak(v.eind, g, v.begin);
        v.verlaat(v.begin, QString());
        QCOMPARE(v.begin->text(), QStringLiteral("00:00"));
        v.verlaat(v.begin, QStringLiteral("10"));
        v.verlaat(v.eind, QStringLiteral("9.59"));
        QCOMPARE(v.eind->text(), QStringLiteral("09:59"));
        QCOMPARE(g.meldingen, QStringList{GeenJuisteTijd});
        QVERIFY(v.eind->hasFocus());
        v.verlaat(v.eind, QStringLiteral("1000"));
        QCOMPARE(g.meldingen.size(), 1);
        QVERIFY(v.verder->hasFocus());
    }

    // The work times: an empty box stays empty (and as an end it sorts before its begin).
    void werktijden()
    {
        Venster v;
        GesprekDubbel g;
        MaakTijdVak(v.begin, g, nullptr, false);
        MaakTijdVak(v.eind, g, v.begin, false);
        v.verlaat(v.begin, QStringLiteral("9.30.15"));
        QCOMPARE(v.begin->text(), QStringLiteral("09:30"));
        v.verlaat(v.eind, QString());
        QCOMPARE(v.eind->text(), QString());
        QCOMPARE(g.meldingen, QStringList{GeenJuisteTijd});
    }

    // Putting the focus back passes through the box the user went to: that box is not left, so
    // a wrong pair there (as in the work times' rows) gives no second message and no ping-pong.
    void terugNaarHetEindvak()
    {
        Venster v;
        GesprekDubbel g;
        auto* begin2 = new QLineEdit(QStringLiteral("12:00"), &v.w);
        auto* eind2 = new QLineEdit(QStringLiteral("11:00"), &v.w);
        v.w.layout()->addWidget(begin2);
        v.w.layout()->addWidget(eind2);
        MaakTijdVak(v.begin, g);
        MaakTijdVak(v.eind, g, v.begin);
        MaakTijdVak(begin2, g);
        MaakTijdVak(eind2, g, begin2);
        v.verlaat(v.begin, QStringLiteral("10"));
        v.eind->setFocus();
        v.eind->setText(QStringLiteral("9"));
        QTest::mouseClick(eind2, Qt::LeftButton);
        v.klaar();
        QCOMPARE(g.meldingen, QStringList{GeenJuisteTijd});
        QVERIFY(v.eind->hasFocus());
        QCOMPARE(eind2->text(), QStringLiteral("11:00"));
        // Leaving the corrected box for the other pair, and that pair's own leaving, still check.
        v.eind->setText(QStringLiteral("11"));
        QTest::mouseClick(eind2, Qt::LeftButton);
        v.klaar();
        QCOMPARE(g.meldingen.size(), 1);
        QVERIFY(eind2->hasFocus());
        QTest::mouseClick(v.begin, Qt::LeftButton);
        v.klaar();
        QCOMPARE(g.meldingen.size(), 2);
        QVERIFY(eind2->hasFocus());
    }

    // The joint appointment: no order check.
    void zonderVolgorde()
    {
        Venster v;
        GesprekDubbel g;
        MaakTijdVak(v.begin, g);
        MaakTijdVak(v.eind, g);
        v.verlaat(v.begin, QStringLiteral("10:00"));
        v.verlaat(v.eind, QStringLiteral("9"));
        QCOMPARE(v.eind->text(), QStringLiteral("09:00"));
        QVERIFY(g.meldingen.isEmpty());
    }

    // Every way out of a modal dialog while a time box has the focus. The window system may tell
    // late that the dialog became active, after it closed: the hidden dialog then gets its first
    // box focused, and that box loses the focus again while it is being destroyed, after its
    // begin box went. Leaving it then is not leaving: no rule on a box half taken down.
    void sluitenMetFocusInTijdvak_data()
    {
        QTest::addColumn<QString>("manier");
        for (const char* m : {"accept", "reject", "Escape", "close", "verwijderen"}) QTest::newRow(m) << m;
    }
    void sluitenMetFocusInTijdvak()
    {
        QFETCH(QString, manier);
        GesprekDubbel g;
        VasteKlok klok(QDateTime(QDate(1998, 3, 1), QTime(8, 0)));
        QWidget eigenaar;
        eigenaar.show();
        QVERIFY(QTest::qWaitForWindowActive(&eigenaar));
        QPointer<QDialog> d = new QDialog(&eigenaar);
        auto* begin = new QLineEdit(QStringLiteral("10"), d);
        auto* eind = new QLineEdit(QStringLiteral("9"), d);
        auto* datum = new QLineEdit(QStringLiteral("1-1-98"), d);
        auto* l = new QVBoxLayout(d);
        for (QLineEdit* e : {begin, eind, datum}) l->addWidget(e);
        MaakTijdVak(begin, g);
        MaakTijdVak(eind, g, begin);
        MaakDatumVak(datum, klok);
        QTimer::singleShot(0, d, [&] {
            QApplication::setActiveWindow(d);  // as the window system's activation does
            eind->setFocus(Qt::TabFocusReason);
            if (manier == QLatin1String("accept")) d->accept();
            else if (manier == QLatin1String("reject")) d->reject();
            else if (manier == QLatin1String("Escape")) QTest::keyClick(eind, Qt::Key_Escape);
            else if (manier == QLatin1String("close")) d->close();
            else delete d;
        });
        d->exec();
        QVERIFY(!d || !d->isVisible());
        delete d;
        QCoreApplication::processEvents();
        QVERIFY(g.meldingen.isEmpty());
    }

    void datumvak()
    {
        Venster v;
        VasteKlok klok(QDateTime(QDate(1998, 3, 1), QTime(8, 0)));
        MaakDatumVak(v.begin, klok);
        v.verlaat(v.begin, QStringLiteral("5-3-98"));
        QCOMPARE(v.begin->text(), QStringLiteral("05-03-1998"));
        v.verlaat(v.begin, QStringLiteral("7/4"));
        QCOMPARE(v.begin->text(), QStringLiteral("07-04-1998"));
        v.verlaat(v.begin, QStringLiteral("1-1-30"));  // the century nearest today, as elsewhere
        QCOMPARE(v.begin->text(), QStringLiteral("01-01-2030"));
        v.verlaat(v.begin, QStringLiteral("31-02"));
        QCOMPARE(v.begin->text(), QStringLiteral("31-02"));  // not a date: left as typed
    }
};

QTEST_MAIN(TstTijdVak)
#include "tst_tijdvak.moc"
