#include "OpnamePrinter.h"

namespace {

// Hands every call on to the recorder, so the recorder outlives the document.
class DoorgeefPrinter : public Printer {
public:
    explicit DoorgeefPrinter(OpnamePrinter& doel) : doel_(doel) {}
    void drukRegel(const QString& tekst) override { doel_.drukRegel(tekst); }
    void naarKolom(int kolom) override { doel_.naarKolom(kolom); }
    Gelukt sluitDocument() override { return doel_.sluitDocument(); }

private:
    OpnamePrinter& doel_;
};

}  // namespace

void OpnamePrinter::drukRegel(const QString& tekst)
{
    stappen << QStringLiteral("regel:") + tekst;
    // Only a column move precedes the text on a line, so huidig_ holds spaces alone.
    regels << (tekst.isEmpty() ? QString() : huidig_ + tekst);
    huidig_.clear();
}

void OpnamePrinter::naarKolom(int kolom)
{
    stappen << QStringLiteral("kolom:") + QString::number(kolom);
    const int doel = qMax(kolom, 1) - 1;
    if (huidig_.size() > doel) {  // past the column: it is reached on the next line
        regels << QString();
        huidig_.clear();
    }
    huidig_ += QString(doel - huidig_.size(), QLatin1Char(' '));
}

Gelukt OpnamePrinter::sluitDocument()
{
    stappen << QStringLiteral("sluit");
    huidig_.clear();  // a column move without text prints nothing
    ++documenten;
    grenzen_ << int(regels.size());
    if (sluitFout) return *sluitFout;
    return {};
}

QStringList OpnamePrinter::document(int n) const
{
    if (n < 0 || n >= grenzen_.size()) return {};
    const int van = n == 0 ? 0 : grenzen_[n - 1];
    return regels.mid(van, grenzen_[n] - van);
}

std::function<std::unique_ptr<Printer>()> OpnamePrinter::fabriek()
{
    return [this]() -> std::unique_ptr<Printer> {
        ++gemaakt;
        return std::make_unique<DoorgeefPrinter>(*this);
    };
}
