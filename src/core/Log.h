#pragma once
// The diagnostic log <program folder>/<program name>.LOG, written only when one argument of the
// command line is the switch "/D" (any case). Its failures never reach the caller.

#include <QString>

bool LogStaatAan();
void SchrijfLog(const QString& tekst);
QString LogBestand();
// Closes the file; the next line opens it again at its end.
void SluitLog();
