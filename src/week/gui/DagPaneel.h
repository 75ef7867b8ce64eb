#pragma once
// One day of the shown week: its name, date and working-hours labels, its appointment list and
// its note marker, placed on the main window's surface, and the date it shows.

#include <QColor>
#include <QDate>
#include <QObject>
#include <QRect>

class QLabel;
class QListWidget;
class QPixmap;
class QWidget;
struct DagInhoud;
struct Opties;

class DagPaneel : public QObject {
    Q_OBJECT
public:
    // `dag` 0 = Monday. `lijstPlek` is the list's place; the labels go on a line above it, the
    // date after a day name of `kopBreedte` pixels.
    DagPaneel(QWidget* vlak, int dag, const QRect& lijstPlek, int kopBreedte, const QPixmap& marker);

    int dag() const { return dag_; }
    QDate datum() const { return datum_; }
    QString naam() const;  // the day label's caption, e.g. "&Maandag"
    QStringList regels() const;
    QListWidget* lijst() const { return lijst_; }
    QLabel* marker() const { return marker_; }
    // The widgets whose bare surface hides the yellow tip when the mouse moves over it.
    bool isKopOfLijst(const QObject* o) const;

    void zetDatum(const QDate& datum);
    // Shows the day's lines (each carrying its appointment's start time), hours, colour and marker.
    void toon(const DagInhoud& inhoud, const Opties& opties);
    void leeg();                                 // no lines, no hours (after a read error)
    void herstel(const QColor& standaardKleur);  // marker hidden, background as designed
    void zetKleur(const QColor& kleur);

signals:
    void kreegFocus(int dag);       // the list got the focus
    void markerAangewezen(int dag);  // the mouse is over the note marker
    void kopAangewezen();            // the mouse moves over a header label or the list's surface

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int dag_;
    QDate datum_;
    QLabel* kop_;
    QLabel* datumLabel_;
    QLabel* werktijd_;
    QListWidget* lijst_;
    QLabel* marker_;
};
