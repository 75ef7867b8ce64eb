// Start-up only: the database-creation switch, then the windows.

#include "core/Instellingen.h"
#include "core/Programma.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <cstdio>
#include <cstring>

namespace {

QString argumentNa(int argc, char** argv, const char* naam)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], naam) == 0) return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

bool heeft(int argc, char** argv, const char* naam)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], naam) == 0) return true;
    return false;
}

// --maak-database: creates the four shared tables in a new SQLite file or an empty PostgreSQL
// database, without a window.
int maakDatabase(const QString& adres)
{
    if (!Database::isPostgresAdres(adres)) QDir().mkpath(QFileInfo(adres).absolutePath());
    auto db = Database::maak(adres);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding()));
        return 1;
    }
    const Gelukt g = MaakGedeeldeTabellen(**db);
    if (!g) {
        std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (heeft(argc, argv, "--maak-database")) {
        QCoreApplication app(argc, argv);
        QString adres = argumentNa(argc, argv, "--database");
        if (adres.isEmpty()) adres = QDir(Programma::map()).filePath(QStringLiteral("mdb/") + Programma::naam() + QStringLiteral(".mdb"));
        return maakDatabase(adres);
    }

    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Dagrol"));
    w.show();
    return app.exec();
}
