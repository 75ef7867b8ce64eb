#pragma once
// Checks on a Resultaat that fail with the error's own text, where QVERIFY(r) would only say
// that it was false.

#include "core/Resultaat.h"

#include <QTest>
#include <utility>

namespace ResultaatTest {

template <class R>
bool gelukt(const R& r, const char* uitdrukking, const char* bestand, int regel)
{
    if (r.ok()) return true;
    const QString tekst = QStringLiteral("'%1' is mislukt: %2")
                              .arg(QLatin1String(uitdrukking), r.fout().melding());
    QTest::qFail(qPrintable(tekst), bestand, regel);
    return false;
}

template <class T>
T waarde(Resultaat<T> r, const char* uitdrukking, const char* bestand, int regel)
{
    if (!gelukt(r, uitdrukking, bestand, regel)) return T{};
    return std::move(r.waarde());
}

}  // namespace ResultaatTest

// As QVERIFY(r): ends the test function when `r` failed, with the error's text.
#define QVERIFY_GELUKT(r)                                                                    \
    do {                                                                                     \
        if (!ResultaatTest::gelukt((r), #r, __FILE__, __LINE__)) return;                     \
    } while (false)

// The value of a Resultaat inside a check; when it failed the test fails with the error's text
// (and the check goes on with an empty value).
#define WAARDE(r) ResultaatTest::waarde((r), #r, __FILE__, __LINE__)
