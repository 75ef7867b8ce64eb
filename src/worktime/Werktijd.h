#pragma once
// The fourteen boxes of the work-times dialog and the row they stand for: box i shows field
// position i + 1, its day is i / 2 (0 = Monday), an even box the begin, an odd box the end.

#include "store/Records.h"

#include <QString>
#include <array>
#include <optional>

using WerktijdTeksten = std::array<QString, 14>;

// The boxes of a row as hh:mm; no row, or an empty field, gives empty boxes.
WerktijdTeksten TekstenUitWerktijden(const std::optional<Werktijden>& werktijden);
// The row of the boxes: an empty box leaves its field empty, any other text is read as the box
// would be rewritten on leaving it (so a text typed just before saving is stored as shown next).
Werktijden WerktijdenUitTeksten(const WerktijdTeksten& teksten);
