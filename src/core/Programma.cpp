/*
 * Answers who the program is from values set by hand, or else from the running Qt application,
 * which must then exist before the first question.
 */
#include "core/Programma.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString g_naam;
QString g_map;
QStringList g_opdrachtregel;
bool g_opdrachtregelGezet = false;
}  // namespace

namespace Programma {

QString naam()
{
    if (!g_naam.isEmpty()) return g_naam;
    // Only the last extension goes: dagrol.test.exe gives dagrol.test.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString map()
{
    if (!g_map.isEmpty()) return g_map;
    return QCoreApplication::applicationDirPath();
}

QStringList opdrachtregel()
{
    // A flag decides, not emptiness as for the name and folder, because a command line without
    // arguments is a valid one to set.
    if (g_opdrachtregelGezet) return g_opdrachtregel;
    return QCoreApplication::arguments().mid(1);
}

void zetIdentiteit(const QString& naam, const QString& map)
{
    g_naam = naam;
    g_map = map;
}

void zetOpdrachtregel(const QStringList& argumenten)
{
    g_opdrachtregel = argumenten;
    g_opdrachtregelGezet = true;
}

}  // namespace Programma

QString KnipTotNul(const QString& tekst)
{
    const qsizetype p = tekst.indexOf(QChar(0));
    return p < 0 ? tekst : tekst.left(p);
}
