#pragma once
// The editor's dialogue around a store and a series: the questions a store returns are asked
// and answered, its notices shown, and the store called again until it is done.

#include "appointments/Reeks.h"

class Gesprek;

// One store: Yes to a question stores again without it, No ends it as Geweigerd.
Bewaard BewaarMetVragen(Gesprek& gesprek, Sessie& sessie, const AfspraakVelden& velden,
                        BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving = {});

// A series, each occurrence's questions and notices in their turn.
ReeksUitkomst BoekReeksMetVragen(Gesprek& gesprek, Sessie& sessie, const AfspraakVelden& velden,
                                 Herhaling herhaling, int n, BewaarVlaggen& vlaggen,
                                 const BewaarOmgeving& omgeving = {},
                                 const ReeksVoortgang& voortgang = {});
