/*
 * Adds group permissions to a database file and its new folders, and tests whether the current
 * user can write there. Creating folders and opening up the file share one helper, and the first
 * failure ends the work with an error. The write test changes nothing and names only the first
 * obstacle.
 */
#include "store/Bestandsrechten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

Gelukt voegGroepToe(const QString& pad, QFile::Permissions erbij)
{
    // setPermissions replaces the whole set, so the present bits are merged in; otherwise the
    // owner would lose his own.
    if (!QFile::setPermissions(pad, QFile::permissions(pad) | erbij))
        return Fout{{}, QStringLiteral("De rechten van '%1' kunnen niet worden gezet.").arg(pad)};
    return {};
}

}  // namespace

Gelukt MaakMapVoorDatabase(const QString& pad)
{
    // With only /data present, /data/a/b/x.db gives /data/a, then /data/a/b: mkdir makes one level
    // at a time. Existing folders keep their permissions.
    QStringList nieuw;  // outermost first
    for (QFileInfo map(QFileInfo(pad).absolutePath()); !map.exists(); map = QFileInfo(map.absolutePath()))
        nieuw.prepend(map.absoluteFilePath());
    for (const QString& map : nieuw) {
        if (!QDir().mkdir(map))
            return Fout{{}, QStringLiteral("De map '%1' kan niet worden gemaakt.").arg(map)};
        Gelukt g = voegGroepToe(map, QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
        if (!g) return g;
    }
    return {};
}

Gelukt MaakGroepSchrijfbaar(const QString& pad) { return voegGroepToe(pad, QFile::ReadGroup | QFile::WriteGroup); }

QString ControleerSchrijfbaar(const QString& pad)
{
    const QFileInfo bestand(pad);
    const QString begin = QStringLiteral("De database '%1' is voor u alleen te lezen: ").arg(pad);
    if (!bestand.isWritable()) return begin + QStringLiteral("u mag het bestand niet wijzigen.");
    const QFileInfo map(bestand.absolutePath());
    if (!map.isWritable())
        return begin + QStringLiteral("u mag geen bestanden maken in de map '%1', en dat is nodig bij elke "
                                      "wijziging.")
                           .arg(QDir::toNativeSeparators(map.absoluteFilePath()));
    return {};
}
