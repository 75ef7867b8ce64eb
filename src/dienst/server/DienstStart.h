#pragma once
// `dagrol --dienst`: the calendar service as a process of its own, until SIGTERM or SIGINT.

#include "cli/Opdrachtregel.h"

#include <QObject>
#include <QTextStream>

class WijzigingsMelder;

// `melder` lives on the main thread (its sockets need the event loop); may be null. Runs the
// event loop of the existing QCoreApplication; the exit code of the command line.
int StartDienst(const Aanroep& aanroep, QTextStream& uit, QTextStream& fout, QObject* melderObject,
                WijzigingsMelder* melder);
