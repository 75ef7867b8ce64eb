/*
 * Lets the user edit the alarm options held in VensterToestand. The constructor fills the widgets
 * from them; after that the check box writes its option at each click, while the delay and the
 * sound path are stored only by Command1[0]. A folder choice runs through zetMap, which sets map_
 * and refills Dir1 and File1 from it; a file choice only puts a path in Text2. Both closing
 * buttons end in reject, which has AlarmBewaking load its alarms again.
 */
#include "alarm/gui/Form5.h"

#include "alarm/gui/AlarmBewaking.h"
#include "core/Gesprek.h"
#include "core/gui/Dialoog.h"
#include "core/gui/KeuzelijstNaam.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VensterToestand.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Dir1 shows indented names, so its items carry their full path under this role for zetMap.
constexpr int MapRol = Qt::UserRole;
}

Form5::Form5(VensterToestand& toestand, AlarmBewaking& alarm, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen()), toestand_(toestand),
      alarm_(alarm)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Instellen alarm"));
    setModal(true);

    chkAlarm = new QCheckBox(QStringLiteral("Alarmeren"), this);
    chkAlarm->setObjectName(QStringLiteral("chkAlarm"));
    Label1 = new QLabel(QStringLiteral("vertraging in minuten:"), this);
    Text1 = new QLineEdit(QStringLiteral("5"), this);
    Label2 = new QLabel(QStringLiteral("geluidssignaal:"), this);
    Text2 = new QLineEdit(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Text1->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    SelecteerBijFocus(Text1);
    SelecteerBijFocus(Text2);

    Drive1 = nullptr;
#ifdef Q_OS_WIN
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    BenoemKeuzelijst(Drive1, QStringLiteral("Station"));
    for (const QFileInfo& d : QDir::drives()) Drive1->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
    connect(Drive1, &QComboBox::activated, this, [this](int i) { zetMap(Drive1->itemText(i)); });
#endif
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Map"));
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { zetMap(item->data(MapRol).toString()); });
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Geluidsbestand"));
    // Clicking the item that is already current changes no current item, so a click needs its own
    // handler to restore the path after Text2 was edited.
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Text2->setText(QDir::toNativeSeparators(QDir(map_).filePath(item->text())));
    });
    // Covers movement by keyboard. Without the focus test a change of current item made by code
    // could overwrite the path in Text2.
    connect(File1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && File1->hasFocus()) Text2->setText(QDir::toNativeSeparators(QDir(map_).filePath(item->text())));
    });

    const char* const teksten[] = {"&Oke", "&Cancel", "&Test"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(teksten[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // A button in a QDialog is auto-default and would take over the Enter key on gaining
        // focus; with this off, Enter stays with Command1[0].
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);

    auto* vakken = new QGridLayout;
    vakken->addWidget(chkAlarm, 0, 0, 1, 2);
    vakken->addWidget(Label1, 1, 0);
    vakken->addWidget(Text1, 1, 1, Qt::AlignLeft);
    vakken->addWidget(Label2, 2, 0);
    vakken->addWidget(Text2, 2, 1);
    vakken->setColumnStretch(1, 1);
    auto* lijsten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    if (Drive1) links->addWidget(Drive1);
    links->addWidget(Dir1);
    lijsten->addLayout(links);
    lijsten->addWidget(File1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    for (QPushButton* k : Command1) knoppen->addWidget(k);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(vakken);
    alles->addLayout(lijsten);
    alles->addLayout(knoppen);
    Dir1->setMinimumSize(200, 180);
    File1->setMinimumSize(200, 180);
    setFixedSize(sizeHint());

    // Load.
    chkAlarm->setChecked(toestand.opties.alarm != 0);
    // setChecked emits no clicked signal, so the rule is run by hand to set the enabled states. It
    // also rewrites the option: a stored 1 becomes -1.
    chkAlarm_Click();
    connect(chkAlarm, &QCheckBox::clicked, this, &Form5::chkAlarm_Click);
    Text1->setText(QString::number(toestand.opties.vertraging));
    Text2->setText(toestand.opties.geluid);
    zetMap(QDir::currentPath());
    if (!alarm.GeluidAanwezig()) {
        // Without sound output the check box and the delay stay usable. chkAlarm_Click asks
        // GeluidAanwezig too, so a later click does not enable Text2 again.
        for (QWidget* w : {static_cast<QWidget*>(Dir1), static_cast<QWidget*>(File1), static_cast<QWidget*>(Text2),
                           static_cast<QWidget*>(Command1[2])})
            w->setEnabled(false);
        if (Drive1) Drive1->setEnabled(false);
    }
}

void Form5::Toon(VensterToestand& toestand, AlarmBewaking& alarm, QWidget* ouder)
{
    Form5 f(toestand, alarm, ouder);
    if (QScreen* s = ouder ? ouder->screen() : QGuiApplication::primaryScreen())
        f.move(s->availableGeometry().center() - f.rect().center());
    f.exec();
}

void Form5::chkAlarm_Click()
{
    if (!chkAlarm->isChecked()) {
        toestand_.opties.alarm = 0;
        Text1->setEnabled(false);
        Text2->setEnabled(false);
    } else {
        toestand_.opties.alarm = -1;
        Text1->setEnabled(true);
        Text2->setEnabled(alarm_.GeluidAanwezig());
    }
}

void Form5::Command1_Click(int index)
{
    switch (index) {
    case 0: {
        bool getal = false;
        const int vertraging = Text1->text().trimmed().toInt(&getal);
        // Text such as 2,5 or an empty box fails toInt, and 40000 reads but is too large; either
        // way the dialog stays open and neither the delay nor the sound path is stored.
        if (!getal || vertraging < 0 || vertraging > 32767) {
            toestand_.gesprek->meld(QStringLiteral("De vertraging moet een heel aantal minuten zijn, van 0 tot "
                                                   "en met 32767. De vorige waarde blijft staan."));
            Text1->setText(QString::number(toestand_.opties.vertraging));
            // With alarms off Text1 is disabled yet still checked here, and a disabled box cannot
            // take the focus.
            if (Text1->isEnabled()) Text1->setFocus();
            return;
        }
        toestand_.opties.vertraging = vertraging;
        toestand_.opties.geluid = Text2->text();
        chkAlarm_Click();
        // Closing goes through reject here too, for its LaadAlarmen; the options are already
        // stored by then. exec() therefore reports Rejected for this button as well.
        reject();
        return;
    }
    case 1: reject(); return;
    case 2: alarm_.SpeelGeluid(Text2->text()); return;
    }
}

// Escape and the window's close button also arrive here, so they reload the alarms too.
void Form5::reject()
{
    alarm_.LaadAlarmen();
    QDialog::reject();
}

void Form5::zetMap(const QString& map)
{
    const QDir d(map);
    // A folder that does not exist leaves map_ and both lists as they were.
    if (!d.exists()) return;
    map_ = d.absolutePath();
    vulMappen();
    vulBestanden();
}

void Form5::vulMappen()
{
    // The folder's ancestors from the root down, open, then its subfolders, as a folder list shows.
    Dir1->clear();
    QStringList keten;
    for (QDir d(map_);; ) {
        keten.prepend(d.absolutePath());
        // cdUp fails at the root and ends the walk: /home/muziek gives /, /home, /home/muziek.
        if (!d.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon dicht = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int diepte = 0;
    for (const QString& pad : keten) {
        const QString naam = diepte == 0 ? QDir::toNativeSeparators(pad) : QDir(pad).dirName();
        auto* item = new QListWidgetItem(open, QString(diepte * 2, QLatin1Char(' ')) + naam, Dir1);
        item->setData(MapRol, pad);
        ++diepte;
    }
    // Selected before the subfolders are added, while the last row is still the open folder.
    Dir1->setCurrentRow(Dir1->count() - 1);
    const QStringList onder =
        QDir(map_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& naam : onder) {
        auto* item = new QListWidgetItem(dicht, QString(diepte * 2, QLatin1Char(' ')) + naam, Dir1);
        item->setData(MapRol, QDir(map_).filePath(naam));
    }
}

void Form5::vulBestanden()
{
    File1->clear();
    // The filter ignores case by default, so BEL.WAV is listed too. The items hold bare names,
    // which the File1 handlers join to map_.
    File1->addItems(QDir(map_).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}
