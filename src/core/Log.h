#pragma once
// The diagnostic log <program folder>/<program name>.LOG, written only when the command line,
// in upper case, holds "/D" anywhere. Its failures never reach the caller.

#include <QString>

bool LogStaatAan();
void SchrijfLog(const QString& tekst);
QString LogBestand();
// Closes the file; the next line opens it again at its end.
void SluitLog();
