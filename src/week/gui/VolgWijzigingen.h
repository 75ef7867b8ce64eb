#pragma once
// The shown week follows every change announced in the shown diary, whoever made it: the editor,
// the day list, an import or a joint booking. The windows that change a diary refill nothing.

class QObject;
class WeekVenster;
class Wijzigingen;
struct Sessie;

// One changed day of the shown week is refilled alone; several in one read of the week. The
// connection lasts as long as `context`.
void VolgWijzigingen(Wijzigingen& wijzigingen, const Sessie& sessie, WeekVenster& week,
                     QObject* context);
