#include "core/gui/TitelBreedte.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

int BreedteVoorTitel(const QString& titel)
{
    const QFontMetrics maat(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The title bar's icon and up to three buttons are about a line high each.
    return maat.horizontalAdvance(titel) + 4 * maat.height() + 16;
}
