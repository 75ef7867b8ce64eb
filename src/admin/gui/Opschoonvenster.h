#pragma once
// The yearly cleanup started from the main window: its questions, a progress dialog naming the
// employee being moved (its Cancel stops after him), the hourglass while rows move, and the week
// refilled afterwards.

#include "admin/Opschonen.h"

class Database;
class Gesprek;
class QWidget;
class WeekVenster;
struct VensterToestand;

// The questions in their order: the confirmation, the folder (proposing `programmaMap`), the year
// (proposing the year before `ditJaar`), then the move, asking about an archive begun before;
// every answer that stops ends this operation only, and the outcome is told.
OpschoonUitkomst VoerOpschoonGesprek(Gesprek& gesprek, Database& db, const QString& programmaMap,
                                     int ditJaar, const ArchiefVoortgang& voortgang = {},
                                     const std::function<void()>& naVerplaatsen = {});

void SchoonJaarOpVanuitVenster(VensterToestand& toestand, WeekVenster& week, QWidget* ouder);
