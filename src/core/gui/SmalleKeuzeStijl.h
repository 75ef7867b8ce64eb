#pragma once
// The designed month and year lists are narrow for today's fonts: a slimmer arrow and a letter
// a little smaller leave room for "september".

#include <QProxyStyle>
#include <QStyleOptionComplex>

class SmalleKeuzeStijl : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        if (cc == CC_ComboBox && (sc == SC_ComboBoxArrow || sc == SC_ComboBoxEditField)) {
            const QRect r = opt->rect;
            constexpr int pijl = 12;
            if (sc == SC_ComboBoxArrow) return QRect(r.right() - pijl, r.top() + 1, pijl, r.height() - 2);
            return QRect(r.left() + 3, r.top() + 2, r.width() - pijl - 4, r.height() - 4);
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
};
