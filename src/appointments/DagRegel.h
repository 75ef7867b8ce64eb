#pragma once
// The line of an appointment in a day list: start hh:mm, "-", end hh:mm, " => ", description.
// The week operations take the start time back from it and the printout prints it unchanged.

#include "store/Records.h"

#include <QString>
#include <QTime>

QString DagRegel(const Afspraak& afspraak);
