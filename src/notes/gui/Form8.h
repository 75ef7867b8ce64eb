#pragma once
// The notes window: the to-do notes of one day of the user shown when it opened. Not modal;
// it keeps working on that user's table while it is open, even when the main window switches
// to another diary. It is a top-level window owned by the main window, which may minimise and
// restore it together with itself (showMinimized/showNormal, or hide/show).

#include "store/NotitieRijen.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class WeekVenster;
struct VensterToestand;

class Form8 : public QWidget {
    Q_OBJECT
public:
    // Shows the notes of `dag` (ToonNotities): opens the window for the shown user, or, when it
    // is open already, only changes its day, its place and activates it.
    static Form8* OpenNotities(VensterToestand& toestand, WeekVenster& week, const QDate& dag,
                               QWidget* hoofdvenster);
    // The window that is open, if any.
    static Form8* open();

    Form8(VensterToestand& toestand, WeekVenster& week, const QDate& dag,
          QWidget* hoofdvenster = nullptr);
    ~Form8() override;

    const QString& eigenaar() const { return eigenaar_; }
    QDate dag() const { return dag_; }
    void zetDag(const QDate& dag);  // caption and list
    void plaats();                  // at the right edge, its middle at two thirds of the height

    QListWidget* lstTeDoen = nullptr;
    QGroupBox* fraNotitie = nullptr;
    QPlainTextEdit* txtNogtedoen = nullptr;
    std::array<QLabel*, 3> Picture1{};
    std::array<QPushButton*, 2> Command1{};
    QMenu* frm8rmuis = nullptr;
    std::array<QAction*, 9> rmuis{};  // 1..8; 0 is unused

    void VulNotities();
    void rmuis_Click(int index);
    void Picture1_Click(int index);
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    std::optional<NotitieRij> geselecteerd() const;
    bool BewaarNotitie();
    void MarkeerAfgewerkt(const NotitieRij& rij);
    void VerplaatsNotitie(const NotitieRij& rij);
    void VerwijderNotitie(const NotitieRij& rij);
    void PrintNotities();
    bool meldFout(const QString& wat, const Fout& fout);

    VensterToestand& toestand_;
    WeekVenster& week_;
    QString eigenaar_;  // NotitieTabel: the notes of this user, fixed while the window is open
    QDate dag_;
    bool NieuweNotitie_ = false;
    std::optional<NotitieRij> bewerkt_;  // the note the text box edits
    QList<NotitieRij> rijen_;            // the rows behind the list lines, in list order
    QString leesfout_;                   // the last read failure told
};
