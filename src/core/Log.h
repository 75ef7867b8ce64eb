#pragma once
// The diagnostic log <program folder>/<program name>.LOG, written only when one argument of the
// command line is the switch "/D" (any case). Its failures never reach the caller. A log that
// is removed or moved away while the program runs is begun again at the next line.

#include <QString>

bool LogStaatAan();
void SchrijfLog(const QString& tekst);
QString LogBestand();
