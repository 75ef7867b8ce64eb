#pragma once
// What the service's fuzz targets share: a diary of one employee in an SQLite file of their own,
// and the service that answers for him.

#include "core/Klok.h"
#include "dienst/CalDav.h"
#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

struct DienstOpzet {
    QTemporaryDir map;
    std::unique_ptr<Database> db;
    VasteKlok klok{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    CalDavDienst dienst{DienstOmgeving{QTimeZone("Europe/Amsterdam"), &klok, nullptr}};

    DienstOpzet()
    {
        auto d = Database::maak(map.filePath(QStringLiteral("dagrol.mdb")));
        if (!d || !MaakGedeeldeTabellen(**d) ||
            !VoegMedewerkerToe(**d, {"1", "Jan Smit", "jan", "", "ICT"}) ||
            !MaakGebruikersTabellen(**d, QStringLiteral("jan")) || !MaakDienstTabellen(**d))
            std::abort();
        db = std::move(*d);
    }
};
