/*
 * Draws the program's pictures with QPainter from shapes written in code. A table maps each name
 * to a function that paints on a field of 16 by 16 units, with a few helpers for pens, arrows,
 * people, calendar pages and gear wheels. PictogramBeeld looks the name up, scales the painter to
 * the wanted pixel size and runs the function; Pictogram does that for four sizes and gathers them
 * in an icon. SplashBeeld works in pixels and borrows the calendar page and the pen, scaling the
 * page itself.
 */
#include "core/gui/Pictogrammen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>
#include <map>

namespace {

using Tekenaar = std::function<void(QPainter&)>;
const QColor Omlijning(40, 40, 40);

// The round cap also matters for drawPoint: a point becomes a round dot as wide as the pen, which
// the calendar dots and the marker's dot rely on.
QPen lijn(const QColor& kleur, qreal breedte = 1.0)
{
    QPen p(kleur, breedte);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

void pijl(QPainter& p, QPointF van, QPointF naar, const QColor& kleur)
{
    p.setPen(lijn(kleur, 2.0));
    p.drawLine(van, naar);
    // The head follows the angle of the line: its tip lies 1.5 past `naar`, its back corners 4
    // away from it at 2.4 radians to either side. For (8.5, 8) to (14, 8) the angle is 0, so the
    // tip is at (15.5, 8) and the corners are near (11.05, 10.7) and (11.05, 5.3).
    const qreal hoek = std::atan2(naar.y() - van.y(), naar.x() - van.x());
    QPainterPath punt;
    punt.moveTo(naar + QPointF(std::cos(hoek) * 1.5, std::sin(hoek) * 1.5));
    punt.lineTo(naar + QPointF(std::cos(hoek + 2.4) * 4.0, std::sin(hoek + 2.4) * 4.0));
    punt.lineTo(naar + QPointF(std::cos(hoek - 2.4) * 4.0, std::sin(hoek - 2.4) * 4.0));
    punt.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawPath(punt);
}

void persoon(QPainter& p, QPointF hoofd, qreal maat, const QColor& kleur)
{
    p.setPen(lijn(Omlijning, 0.7));
    p.setBrush(kleur);
    p.drawEllipse(hoofd, maat * 0.55, maat * 0.55);
    QPainterPath lijf;
    // `s` is the top of the shoulders; the body is twice `maat` wide and ends 2.4 times `maat`
    // below the centre of the head. With the head at (5.5, 4) and `maat` 2.8 it spans x 2.7 to 8.3
    // and y 6.24 to 10.72.
    const QPointF s = hoofd + QPointF(0, maat * 0.8);
    lijf.moveTo(s.x() - maat, s.y() + maat * 1.6);
    lijf.quadTo(s.x() - maat, s.y(), s.x(), s.y());
    lijf.quadTo(s.x() + maat, s.y(), s.x() + maat, s.y() + maat * 1.6);
    lijf.closeSubpath();
    p.drawPath(lijf);
}

// `rand` is in the painter's units and grows with its scale, so a caller that scales up strongly
// passes a thinner one.
void kalenderblad(QPainter& p, QRectF r, const QColor& kop, qreal rand = 0.8)
{
    p.setPen(lijn(Omlijning, rand));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 1.2, 1.2);
    p.setBrush(kop);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.28));
    p.setPen(lijn(QColor(120, 120, 120), 0.5));
    for (int rij = 0; rij < 3; ++rij)
        for (int kol = 0; kol < 4; ++kol)
            p.drawPoint(QPointF(r.left() + r.width() * (0.2 + 0.2 * kol), r.top() + r.height() * (0.45 + 0.18 * rij)));
}

void tandwiel(QPainter& p, QPointF m, qreal buiten, qreal binnen, const QColor& kleur)
{
    QPainterPath wiel;
    const int tanden = 8;
    // Sixteen sectors of 22.5 degrees, by turns tooth (even) and gap (odd, at 74% of the radius).
    // Each adds the two ends of its sector; sector 0 runs from -11.25 to 11.25 degrees. The next
    // sector starts at the same angle on the other radius, so the joining line forms the side of a
    // tooth.
    for (int i = 0; i < tanden * 2; ++i) {
        const qreal r = i % 2 == 0 ? buiten : buiten * 0.74;
        const qreal a1 = (i - 0.5) * M_PI / tanden, a2 = (i + 0.5) * M_PI / tanden;
        const QPointF p1 = m + QPointF(std::cos(a1) * r, std::sin(a1) * r);
        const QPointF p2 = m + QPointF(std::cos(a2) * r, std::sin(a2) * r);
        if (i == 0) wiel.moveTo(p1); else wiel.lineTo(p1);
        wiel.lineTo(p2);
    }
    wiel.closeSubpath();
    wiel.addEllipse(m, binnen, binnen);
    // With odd-even filling the inner circle becomes a hole that shows what lies behind the wheel.
    wiel.setFillRule(Qt::OddEvenFill);
    p.setPen(lijn(Omlijning, 0.7));
    p.setBrush(kleur);
    p.drawPath(wiel);
}

// The table is built at the first call and kept for the rest of the run, so the reference stays
// valid. Within an entry the order of drawing counts: later shapes cover earlier ones. A new entry
// must stay within 0 to 16 both ways, since the rest falls outside the pixmap.
const std::map<QString, Tekenaar>& tekenaars()
{
    static const std::map<QString, Tekenaar> t = {
        {QStringLiteral("stoppen"), [](QPainter& p) {
             p.setPen(lijn(Omlijning, 0.8));
             p.setBrush(QColor(150, 95, 50));
             p.drawRect(QRectF(2.5, 1.5, 7, 13));
             p.setBrush(QColor(230, 190, 60));
             p.drawEllipse(QPointF(8, 8.5), 0.8, 0.8);
             pijl(p, QPointF(8.5, 8), QPointF(14, 8), QColor(200, 30, 30));
         }},
        {QStringLiteral("printen"), [](QPainter& p) {
             p.setPen(lijn(Omlijning, 0.8));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(150, 150, 160));
             // The body covers the foot of the upper sheet (down to 6.5), and the lower sheet is
             // then drawn over the body, so paper seems to go in and come out.
             p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 10, 7, 4.5));
             p.setPen(lijn(QColor(80, 80, 200), 0.6));
             p.drawLine(QPointF(5.5, 11.7), QPointF(10.5, 11.7));
             p.drawLine(QPointF(5.5, 13.2), QPointF(9, 13.2));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 200, 60));
             p.drawEllipse(QPointF(12.5, 7.8), 0.7, 0.7);
         }},
        {QStringLiteral("ophalen"), [](QPainter& p) {
             const QColor k(30, 120, 200);
             p.setPen(lijn(k, 1.8));
             p.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. The arcs run from 40 to 190 and from 220 to 370 degrees, which leaves two
             // gaps of 30 degrees.
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 40 * 16, 150 * 16);
             p.drawArc(QRectF(2.5, 2.5, 11, 11), 220 * 16, 150 * 16);
             pijl(p, QPointF(4.6, 4.2), QPointF(3.2, 6.4), k);
             pijl(p, QPointF(11.4, 11.8), QPointF(12.8, 9.6), k);
         }},
        {QStringLiteral("gezamenlijk"), [](QPainter& p) {
             kalenderblad(p, QRectF(7.5, 1.5, 7.5, 7.5), QColor(210, 50, 50));
             persoon(p, QPointF(4.5, 7), 2.4, QColor(70, 130, 220));
             persoon(p, QPointF(9.5, 8.5), 2.4, QColor(90, 180, 90));
         }},
        {QStringLiteral("notitie"), [](QPainter& p) {
             QPainterPath blad;
             blad.moveTo(2.5, 1.5);
             blad.lineTo(13.5, 1.5);
             blad.lineTo(13.5, 11);
             blad.lineTo(9.5, 14.5);
             blad.lineTo(2.5, 14.5);
             blad.closeSubpath();
             p.setPen(lijn(Omlijning, 0.8));
             p.setBrush(QColor(255, 240, 120));
             p.drawPath(blad);
             p.setBrush(QColor(220, 200, 80));
             QPainterPath ezelsoor;
             ezelsoor.moveTo(13.5, 11);
             ezelsoor.lineTo(9.5, 11);
             ezelsoor.lineTo(9.5, 14.5);
             ezelsoor.closeSubpath();
             p.drawPath(ezelsoor);
             p.setPen(lijn(QColor(120, 100, 40), 0.7));
             for (qreal y : {4.5, 7.0, 9.5}) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
         }},
        {QStringLiteral("gebruikers"), [](QPainter& p) {
             persoon(p, QPointF(5.5, 4), 2.8, QColor(70, 130, 220));
             tandwiel(p, QPointF(11.5, 11.5), 3.8, 1.3, QColor(170, 170, 180));
         }},
        {QStringLiteral("alarm"), [](QPainter& p) {
             QPainterPath bel;
             bel.moveTo(2.5, 12);
             bel.quadTo(4.5, 10.5, 4.5, 7);
             bel.quadTo(4.5, 2.5, 8, 2.5);
             bel.quadTo(11.5, 2.5, 11.5, 7);
             bel.quadTo(11.5, 10.5, 13.5, 12);
             bel.closeSubpath();
             p.setPen(lijn(Omlijning, 0.8));
             p.setBrush(QColor(240, 190, 40));
             p.drawPath(bel);
             p.drawEllipse(QPointF(8, 13.3), 1.4, 1.2);
             p.drawEllipse(QPointF(8, 1.8), 0.9, 0.9);
         }},
        {QStringLiteral("voorkeuren"), [](QPainter& p) {
             tandwiel(p, QPointF(8, 8), 6.5, 2.2, QColor(150, 160, 175));
         }},
        {QStringLiteral("werktijd"), [](QPainter& p) {
             p.setPen(lijn(Omlijning, 0.9));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             p.setPen(lijn(QColor(90, 90, 90), 0.6));
             for (int i = 0; i < 12; ++i) {
                 const qreal a = i * M_PI / 6;
                 p.drawLine(QPointF(8 + std::cos(a) * 5.2, 8 + std::sin(a) * 5.2),
                            QPointF(8 + std::cos(a) * 6.0, 8 + std::sin(a) * 6.0));
             }
             p.setPen(lijn(QColor(20, 20, 20), 1.3));
             p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
             // This hand points about 117 degrees clockwise from the top, so the clock shows
             // nearly four.
             p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
         }},
        {QStringLiteral("verlof"), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 150, 230));
             p.drawRect(QRectF(0.5, 11, 15, 4.5));
             p.setPen(lijn(QColor(250, 170, 20), 1.0));
             // The sun comes after the water because its lowest ray, from y 11.1 to 12.7, lies
             // over the water that starts at 11.
             for (int i = 0; i < 8; ++i) {
                 const qreal a = i * M_PI / 4;
                 p.drawLine(QPointF(8 + std::cos(a) * 4.6, 6.5 + std::sin(a) * 4.6),
                            QPointF(8 + std::cos(a) * 6.2, 6.5 + std::sin(a) * 6.2));
             }
             p.setPen(lijn(QColor(200, 120, 0), 0.7));
             p.setBrush(QColor(255, 210, 40));
             p.drawEllipse(QPointF(8, 6.5), 3.4, 3.4);
             p.setPen(lijn(Qt::white, 0.7));
             p.drawLine(QPointF(2, 13), QPointF(6, 13));
             p.drawLine(QPointF(9, 14.2), QPointF(14, 14.2));
         }},
        {QStringLiteral("startdatum"), [](QPainter& p) {
             kalenderblad(p, QRectF(1.5, 2, 13, 12.5), QColor(210, 50, 50));
             p.setPen(lijn(QColor(200, 30, 30), 1.0));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(9.9, 9.8), 2.1, 1.8);
             p.setPen(lijn(Omlijning, 1.0));
             p.drawLine(QPointF(5, 0.8), QPointF(5, 3.2));
             p.drawLine(QPointF(11, 0.8), QPointF(11, 3.2));
         }},
        {QStringLiteral("vorige"), [](QPainter& p) {
             QPainterPath d;
             d.moveTo(11.5, 2.5);
             d.lineTo(3.5, 8);
             d.lineTo(11.5, 13.5);
             d.closeSubpath();
             p.setPen(lijn(QColor(20, 80, 20), 0.8));
             p.setBrush(QColor(60, 170, 60));
             p.drawPath(d);
         }},
        {QStringLiteral("volgende"), [](QPainter& p) {
             QPainterPath d;
             d.moveTo(4.5, 2.5);
             d.lineTo(12.5, 8);
             d.lineTo(4.5, 13.5);
             d.closeSubpath();
             p.setPen(lijn(QColor(20, 80, 20), 0.8));
             p.setBrush(QColor(60, 170, 60));
             p.drawPath(d);
         }},
        {QStringLiteral("marker"), [](QPainter& p) {
             QPainterPath blad;
             blad.moveTo(3, 2);
             blad.lineTo(13, 2);
             blad.lineTo(13, 14);
             blad.lineTo(3, 14);
             blad.closeSubpath();
             p.setPen(lijn(QColor(150, 20, 20), 0.9));
             p.setBrush(QColor(255, 235, 100));
             p.drawPath(blad);
             p.setPen(lijn(QColor(200, 20, 20), 1.6));
             p.drawLine(QPointF(8, 4.5), QPointF(8, 9));
             p.drawPoint(QPointF(8, 11.6));
         }},
        {QStringLiteral("dagrol"), [](QPainter& p) {
             kalenderblad(p, QRectF(1.5, 2, 13, 12.5), QColor(40, 110, 190));
             p.setPen(lijn(QColor(200, 30, 30), 1.3));
             p.drawLine(QPointF(4.5, 10), QPointF(6.5, 12));
             p.drawLine(QPointF(6.5, 12), QPointF(11.5, 6.5));
         }},
    };
    return t;
}

}  // namespace

QPixmap PictogramBeeld(const QString& naam, int grootte)
{
    const auto it = tekenaars().find(naam);
    if (it == tekenaars().end()) return {};
    QPixmap beeld(grootte, grootte);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    // From here one unit is `grootte` / 16 pixels: at 48 a pen of 0.8 becomes 2.4 pixels wide.
    p.scale(grootte / 16.0, grootte / 16.0);
    it->second(p);
    return beeld;
}

QIcon Pictogram(const QString& naam)
{
    QIcon icoon;
    // Each size is drawn anew, so lines stay sharp where one scaled picture would blur.
    for (int g : {16, 24, 32, 48}) {
        const QPixmap b = PictogramBeeld(naam, g);
        if (b.isNull()) return {};
        icoon.addPixmap(b);
    }
    return icoon;
}

QPixmap SplashBeeld(const QSize& grootte)
{
    QPixmap beeld(grootte);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient achter(0, 0, 0, grootte.height());
    achter.setColorAt(0, QColor(28, 76, 140));
    achter.setColorAt(1, QColor(12, 36, 80));
    p.fillRect(beeld.rect(), achter);

    // A fanned stack of week pages at the right.
    const qreal blad = grootte.height() * 0.55;
    // From back to front: first the pages turned 16 and 8 degrees counter-clockwise with a grey
    // heading, then the upright one with the red heading on top.
    for (int i = 2; i >= 0; --i) {
        p.save();
        p.translate(grootte.width() * 0.78, grootte.height() * 0.45);
        p.rotate(-8.0 * i);
        p.scale(blad / 16.0, blad / 16.0);
        // Qt applies the last transformation first: the middle of the page field goes to the
        // origin, so that scaling and turning happen around it.
        p.translate(-8, -8);
        // At a height of 262 the scale is about 9, so a border of 0.15 gives about 1.35 pixels;
        // the default 0.8 would give over 7.
        kalenderblad(p, QRectF(1.5, 2, 13, 12.5), i == 0 ? QColor(210, 50, 50) : QColor(150, 160, 185), 0.15);
        p.restore();
    }

    p.setPen(Qt::white);
    QFont titel(QStringLiteral("Serif"));
    titel.setStyleHint(QFont::Serif);
    titel.setPixelSize(grootte.height() / 5);
    titel.setBold(true);
    p.setFont(titel);
    p.drawText(QRectF(24, grootte.height() * 0.18, grootte.width() * 0.6, grootte.height() * 0.3),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dagrol"));
    QFont onder(QStringLiteral("Sans Serif"));
    onder.setStyleHint(QFont::SansSerif);
    onder.setPixelSize(qMax(10, grootte.height() / 18));
    p.setFont(onder);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRectF(26, grootte.height() * 0.48, grootte.width() * 0.5, grootte.height() * 0.25),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("De agenda van de hele organisatie"));
    p.setPen(QColor(170, 190, 220));
    p.drawText(QRectF(26, grootte.height() * 0.80, grootte.width() - 52, grootte.height() * 0.12),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Bezig met opstarten..."));
    p.setPen(lijn(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the one-pixel line on the centres of the outer pixels, so it is
    // not smeared over two or cut off.
    p.drawRect(QRectF(0.5, 0.5, grootte.width() - 1, grootte.height() - 1));
    return beeld;
}
