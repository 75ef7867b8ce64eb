#pragma once
// The raw statements of a Database, for the store alone: code outside src/store/ calls the
// store's named functions and never includes this header, so all SQL stays in the store.

#include "store/Database.h"

class RuweOpdrachten {
public:
    explicit RuweOpdrachten(Database& db) : db_(db) {}

    Resultaat<Rijen> lees(const QString& sql, const QVariantList& waarden = {})
    {
        return db_.lees(sql, waarden);
    }
    Gelukt leesRijen(const QString& sql, const QVariantList& waarden,
                     const std::function<void(const QSqlQuery&)>& rij)
    {
        return db_.leesRijen(sql, waarden, rij);
    }
    Gelukt leesRuw(const QString& sql, const QVariantList& waarden,
                   const std::function<void(const RuweRij&)>& rij)
    {
        return db_.leesRuw(sql, waarden, rij);
    }
    Resultaat<int> schrijf(const QString& sql, const QVariantList& waarden = {})
    {
        return db_.schrijf(sql, waarden);
    }
    Resultaat<int> voegRijenToe(const QString& tabel, const QString& velden, const Rijen& rijen)
    {
        return db_.voegRijenToe(tabel, velden, rijen);
    }
    Gelukt opdracht(const QString& sql) { return db_.opdracht(sql); }

private:
    Database& db_;
};

inline RuweOpdrachten Ruw(Database& db) { return RuweOpdrachten(db); }
