// A text box selects its whole contents when it gets the focus.

#include "core/gui/SelecteerTekst.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// Both tests first give the focus to `eerste`, so that `vak` receives it through the action being
// tested, once by Tab and once by the mouse.
class TstSelecteerTekst : public QObject {
    Q_OBJECT

private slots:
    void tabNaarVakSelecteertAlles()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* eerste = new QLineEdit(QStringLiteral("a"), &w);
        auto* vak = new QLineEdit(QStringLiteral("15"), &w);
        l->addWidget(eerste);
        l->addWidget(vak);
        SelecteerBijFocus(vak);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        eerste->setFocus();
        QTest::keyClick(eerste, Qt::Key_Tab);
        QTRY_VERIFY(vak->hasFocus());
        QTRY_COMPARE(vak->selectedText(), QStringLiteral("15"));
        // Typing replaces a selection, so 15 becomes 30; without one the digits would be added to
        // it.
        QTest::keyClicks(vak, QStringLiteral("30"));
        QCOMPARE(vak->text(), QStringLiteral("30"));
    }

    void klikNaarVakSelecteertAlles()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* eerste = new QLineEdit(QStringLiteral("a"), &w);
        auto* vak = new QLineEdit(QStringLiteral("09:30"), &w);
        l->addWidget(eerste);
        l->addWidget(vak);
        SelecteerBijFocus(vak);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        eerste->setFocus();
        // A mouse press normally puts the cursor in the text and drops the selection, so here the
        // selection has to survive the click that gave the focus.
        QTest::mouseClick(vak, Qt::LeftButton, {}, QPoint(5, vak->height() / 2));
        QTRY_COMPARE(vak->selectedText(), QStringLiteral("09:30"));
    }
};

QTEST_MAIN(TstSelecteerTekst)
#include "tst_selecteertekst.moc"
