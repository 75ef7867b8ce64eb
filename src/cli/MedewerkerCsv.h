#pragma once
// Employees to add, read from a CSV file: one employee a line, his five fields in the order of the
// employee table (administratienummer, naam, usernaam, intern_adres, sectie), separated by ";" or
// ",", as the first line uses. Fields may be quoted ("a ""b"""), a first line that names the
// fields is a header, empty lines are skipped, the text is UTF-8. One line is one employee.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QByteArray>
#include <QList>

struct CsvMedewerker {
    int regel = 0;  // the line the employee starts on, for messages
    Medewerker medewerker;
};

// Refused with the line and what is wrong there: text that is not UTF-8, a NUL, not five fields,
// an empty field, a quote not closed on its line, a line end inside a field, the header again.
Resultaat<QList<CsvMedewerker>> LeesMedewerkersCsv(const QByteArray& tekst);
