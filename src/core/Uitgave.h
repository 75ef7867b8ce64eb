#pragma once
// The maker's texts and the program's version: one place for the about box, the system
// information, the line under every printout and the Help menu's last item.

#include <QString>

namespace Uitgave {
inline const QString Maker = QStringLiteral("TARVEN");
// The legal copyright text of the program's version information.
inline const QString Copyright = QStringLiteral("Copyright (c) 1998 TARVEN");
// The notice the about box types out and animates.
inline const QString Melding =
    QStringLiteral("Dagrol - Copyright (c) 1998 TARVEN - Alle rechten voorbehouden");
constexpr int VersieHoofd = 0;
constexpr int VersieSub = 2;
constexpr int VersieRevisie = 2;
}  // namespace Uitgave
