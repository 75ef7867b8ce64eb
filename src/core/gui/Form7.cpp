/*
 * Shows the option set in a dialog and writes the user's choices straight into the shared
 * toestand_.opties. The constructor builds the widgets and ends with Form_Load, which fills them
 * from the options. After that a click on a tick box or colour picture stores its value at once,
 * while the interval is read from its box only when Command1_Click handles "&Oke". The tick boxes,
 * their captions, their frames and the options behind them are tied together by index alone, so
 * those tables must keep the same order.
 */
#include "core/gui/Dialoog.h"
#include "core/gui/Form7.h"

#include "core/gui/Kleur.h"

#include "core/Gesprek.h"
#include "core/Opties.h"
#include "core/gui/KnipperRand.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int Twips = 15;  // twips a pixel

// The small colour picture: a few patches of paint, clicked (or Space/Enter) to choose.
class KleurPlaatje : public QFrame {
public:
    // Called on a click or key press; while it is empty, clicks do nothing and the keys go on to
    // QFrame.
    std::function<void()> geklikt;

    explicit KleurPlaatje(QWidget* ouder) : QFrame(ouder)
    {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        // 330 / 15 gives a square of 22 pixels.
        setFixedSize(330 / Twips, 330 / Twips);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        // Of the 22 pixels the frame takes 1 and this margin 2 on each side, which leaves 16, so
        // each patch is 8 by 8. At an odd size the right and bottom patches take the extra pixel.
        const QRect r = contentsRect().adjusted(2, 2, -2, -2);
        const int w = r.width() / 2, h = r.height() / 2;
        p.fillRect(QRect(r.left(), r.top(), w, h), QColor(255, 0, 0));
        p.fillRect(QRect(r.left() + w, r.top(), r.width() - w, h), QColor(0, 160, 0));
        p.fillRect(QRect(r.left(), r.top() + h, w, r.height() - h), QColor(0, 0, 255));
        p.fillRect(QRect(r.left() + w, r.top() + h, r.width() - w, r.height() - h), QColor(255, 255, 0));
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QFrame::mouseReleaseEvent(e);
        // Releasing the button outside the picture cancels the click, as with a normal button.
        if (rect().contains(e->position().toPoint()) && geklikt) geklikt();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            && geklikt) {
            geklikt();
            // Returning here keeps Enter from travelling on to the dialog, where it would press
            // the default button "&Oke".
            return;
        }
        QFrame::keyPressEvent(e);
    }
};

// The width at which `cijfers` digits show whole in the box: its font, inner margins and frame.
int BreedteVoorCijfers(const QLineEdit* vak, int cijfers)
{
    const QFontMetrics maat = vak->fontMetrics();
    int cijfer = 0;
    // Digits may differ in width in a proportional font, so the widest one counts for all. With a
    // widest digit of 7 pixels and no text margins, 5 digits need 5 * 7 + 5 = 40 pixels before the
    // style adds its frame.
    for (char c = '0'; c <= '9'; ++c) cijfer = qMax(cijfer, maat.horizontalAdvance(QLatin1Char(c)));
    const QMargins marge = vak->textMargins();
    // 2 pixels of inner margin on each side and one for the cursor, as the box draws itself.
    const int tekst = cijfers * cijfer + marge.left() + marge.right() + 2 * 2 + 1;
    QStyleOptionFrame optie;
    optie.initFrom(vak);
    optie.lineWidth = vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &optie, vak);
    return vak->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &optie, QSize(tekst, maat.height()), vak)
        .width();
}

}  // namespace

void Form7::Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
{
    // The dialog lives on the stack and holds references to toestand and week, so both must
    // outlive this call.
    Form7 dialoog(toestand, week, ouder);
    ToonDialoog(dialoog);
}

Form7::Form7(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen()),
      toestand_(toestand), week_(week)
{
    setObjectName(QStringLiteral("Form7"));
    setModal(true);
    // Held in a public member, so that a caller can put another chooser in its place after
    // construction.
    kleurKiezer = [](const QColor& huidig, QWidget* o) {
        return QColorDialog::getColor(huidig, o, QStringLiteral("Kleur"));
    };

    static const char* const kaders[5] = {"Bevestiging bij...", "Weergave van...", "Weergavekleur bij...",
                                          "Overslaan van...", "Check Dagrol elke..."};
    for (int i = 0; i < 5; ++i) {
        Frame[i] = new QGroupBox(QString::fromUtf8(kaders[i]), this);
        Frame[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
    }
    static const char* const vakjes[7] = {"&Verwijderen", "&Invoeren", "&Tips", "&Notities",
                                          "&Zaterdag", "&Zondag", "&Verlof/vakantie"};
    // The frame index of each tick box: 0 and 1 go to "Bevestiging bij...", 2 and 3 to "Weergave
    // van...", 4 to 6 to "Overslaan van...".
    static const int kaderVan[7] = {0, 0, 1, 1, 3, 3, 3};
    QVBoxLayout* kaderIndeling[5];
    for (int i = 0; i < 5; ++i) kaderIndeling[i] = nullptr;
    // Frames 2 and 4 are left out because they get a grid and a row of their own below; a widget
    // can have only one layout.
    for (int i : {0, 1, 3}) kaderIndeling[i] = new QVBoxLayout(Frame[i]);
    for (int i = 0; i < 7; ++i) {
        Check1[i] = new QCheckBox(QString::fromUtf8(vakjes[i]), Frame[kaderVan[i]]);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        kaderIndeling[kaderVan[i]]->addWidget(Check1[i]);
        // The signal is clicked and not toggled, so that setChecked in Form_Load does not write
        // the options back.
        connect(Check1[i], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }

    auto* kleuren = new QGridLayout(Frame[2]);
    Label1 = new QLabel(QStringLiteral("&Geen werktijd"), Frame[2]);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("&Verlof/vakantie"), Frame[2]);
    Label2->setObjectName(QStringLiteral("Label2"));
    static const char* const kleurNamen[2] = {"Kleur bij geen werktijd kiezen",
                                              "Kleur bij verlof/vakantie kiezen"};
    for (int i = 0; i < 2; ++i) {
        auto* plaatje = new KleurPlaatje(Frame[2]);
        plaatje->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        plaatje->setAccessibleName(QString::fromUtf8(kleurNamen[i]));
        plaatje->geklikt = [this, i] { Picture1_Click(i); };
        Picture1[i] = plaatje;
        QLabel* label = kleurLabel(i);
        label->setBuddy(plaatje);
        label->setMargin(2);
        kleuren->addWidget(plaatje, i, 0);
        kleuren->addWidget(label, i, 1);
    }
    kleuren->setColumnStretch(1, 1);

    auto* interval = new QHBoxLayout(Frame[4]);
    txtCheckDagrol = new QLineEdit(Frame[4]);
    txtCheckDagrol->setObjectName(QStringLiteral("txtCheckDagrol"));
    txtCheckDagrol->setAccessibleName(QStringLiteral("Check Dagrol elke zoveel minuten"));
    txtCheckDagrol->setFixedWidth(BreedteVoorCijfers(txtCheckDagrol, 5));  // up to 32767
    // One character more than 32767 needs, so a number such as 100000 can be typed and is then
    // refused by the range check in Command1_Click.
    txtCheckDagrol->setMaxLength(6);
    txtCheckDagrol->installEventFilter(this);
    auto* minuten = new QLabel(QStringLiteral("minuten."), Frame[4]);
    minuten->setObjectName(QStringLiteral("Label3"));
    interval->addWidget(txtCheckDagrol);
    interval->addWidget(minuten);
    interval->addStretch();

    Command1[0] = new QPushButton(QStringLiteral("&Oke"), this);
    Command1[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);

    auto* raster = new QGridLayout(this);
    raster->addWidget(Frame[0], 0, 0);
    raster->addWidget(Frame[1], 0, 1);
    raster->addWidget(Frame[2], 1, 0);
    raster->addWidget(Frame[3], 1, 1);
    raster->addWidget(Frame[4], 2, 0, 1, 2);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Command1[0]);
    knoppen->addWidget(Command1[1]);
    raster->addLayout(knoppen, 3, 0, 1, 2);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it.
    raster->setSizeConstraint(QLayout::SetFixedSize);
    // Compact, near the designed 3795 x 4170 twips.
    raster->setContentsMargins(6, 6, 6, 6);
    raster->setSpacing(6);
    // Every frame must have its layout by now, since layout() is used without a null check.
    for (QGroupBox* kader : Frame) kader->layout()->setContentsMargins(6, 2, 6, 4);

    // Comes last, because it writes to widgets made above.
    Form_Load();
}

// Returns a reference into the shared options, so an assignment to it takes effect immediately.
// The index is that of Check1, 0 to 6, and is not checked.
int& Form7::optie(int index)
{
    Opties& o = toestand_.opties;
    int* const opties[7] = {&o.verwijder, &o.bevestig, &o.tooltip, &o.notitie,
                            &o.zaterdag,  &o.zondag,   &o.verlofdag};
    return *opties[index];
}

QString& Form7::kleurOptie(int index)
{
    return index == 0 ? toestand_.opties.werkdag : toestand_.opties.verlof;
}

QLabel* Form7::kleurLabel(int index)
{
    return index == 0 ? Label1 : Label2;
}

// Any non-zero option shows as ticked. A default Opties supplies the fallback colours handed to
// OptieKleur. The changed flag is cleared last, so that it tells only of what the user does
// afterwards.
void Form7::Form_Load()
{
    setWindowTitle(QStringLiteral("Instellingen applicatie"));
    for (int i = 0; i < 7; ++i) Check1[i]->setChecked(optie(i) != 0);
    const Opties standaard;
    ZetAchtergrond(Label1, OptieKleur(toestand_.opties.werkdag, standaard.werkdag));
    ZetAchtergrond(Label2, OptieKleur(toestand_.opties.verlof, standaard.verlof));
    txtCheckDagrol->setText(QString::number(toestand_.opties.checking));
    gewijzigd_ = false;
}

// On is stored as -1 and off as 0, so an option that held 1 becomes -1 once its box passes through
// here.
void Form7::Check1_Click(int index)
{
    optie(index) = Check1[index]->isChecked() ? -1 : 0;
    gewijzigd_ = true;
}

void Form7::Picture1_Click(int index)
{
    KnipperRand(Picture1[index]);
    const Opties standaard;
    const QColor huidig = OptieKleur(kleurOptie(index), index == 0 ? standaard.werkdag : standaard.verlof);
    // Without a chooser the invalid colour takes the same path as a cancelled one.
    QColor gekozen = kleurKiezer ? kleurKiezer(huidig, this) : QColor();
    if (!gekozen.isValid()) gekozen = huidig;  // cancelled: the colour it had comes back
    ZetAchtergrond(kleurLabel(index), gekozen);
    // Also runs after a cancel, so the current colour is then written back in the form KleurTekst
    // gives it, and the dialog counts as changed.
    kleurOptie(index) = KleurTekst(KleurUitRgb(gekozen.red(), gekozen.green(), gekozen.blue()));
    gewijzigd_ = true;
}

// Index 0 is "&Oke"; any other index closes the dialog as rejected and leaves in place the ticks
// and colours already stored by their clicks.
void Form7::Command1_Click(int index)
{
    if (index == 0) {
        // Stores all seven ticks once more. Each call sets gewijzigd_, so the refill on the next
        // line follows on every "&Oke".
        for (int i = 0; i < 7; ++i) Check1_Click(i);
        if (gewijzigd_) week_.VernieuwWeek();
        const QString tekst = txtCheckDagrol->text().trimmed();
        bool geheel = false;
        const int minuten = tekst.toInt(&geheel);
        // Accepts 0 to 32767. An empty box, "abc" or "-5" leads to the message instead; the old
        // interval then stays and the dialog still closes.
        if (geheel && minuten >= 0 && minuten <= std::numeric_limits<qint16>::max()) {
            toestand_.opties.checking = minuten;
        } else {
            toestand_.gesprek->meld(
                QStringLiteral("\"%1\" is geen geheel aantal minuten van 0 tot en met %2; de vorige "
                               "waarde (%3) blijft.")
                    .arg(tekst)
                    .arg(std::numeric_limits<qint16>::max())
                    .arg(toestand_.opties.checking));
        }
        // An interval of 0 turns the periodic refill off. This must follow the assignment above,
        // since it looks at the interval now in force.
        week_.zetVerversing(toestand_.opties.checking != 0);
        accept();
        return;
    }
    reject();
}

bool Form7::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // The whole interval is selected when the box gets the focus, also by a mouse click.
    if (object == txtCheckDagrol && gebeurtenis->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtCheckDagrol, [t = txtCheckDagrol] { t->selectAll(); });
    return QDialog::eventFilter(object, gebeurtenis);
}
