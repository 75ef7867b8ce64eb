#pragma once
// A typed time (9, 930, 9.30, 9:30) read as a time of day; 00:00 for a text that is none.

#include <QString>
#include <QTime>

QTime ControleerTijd(const QString& tekst);
