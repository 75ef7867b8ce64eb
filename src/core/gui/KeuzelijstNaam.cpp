#include "core/gui/KeuzelijstNaam.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace {

const char* const Benoemd = "dagrolBenoemd";

// Qt's combo box interface with the name taken from the widget: its list and, when editable, its
// line edit as children, and the action that opens the list.
class KeuzelijstToegang : public QAccessibleWidget {
public:
    explicit KeuzelijstToegang(QComboBox* keuze) : QAccessibleWidget(keuze, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return keuze()->accessibleName();
        if (t == QAccessible::Value)
            return keuze()->isEditable() ? keuze()->lineEdit()->text() : keuze()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return keuze()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) return QAccessible::queryAccessibleInterface(keuze()->view());
        if (index == 1 && keuze()->isEditable())
            return QAccessible::queryAccessibleInterface(keuze()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        if (!kind) return -1;
        if (kind->object() == keuze()->view()) return 0;
        if (keuze()->isEditable() && kind->object() == keuze()->lineEdit()) return 1;
        return -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = keuze()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = keuze()->isEditable();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actie) override
    {
        if (actie != showMenuAction() && actie != pressAction()) {
            QAccessibleWidget::doAction(actie);
            return;
        }
        if (keuze()->view()->isVisible())
            keuze()->hidePopup();
        else
            keuze()->showPopup();
    }

private:
    QComboBox* keuze() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* maakToegang(const QString& klasse, QObject* object)
{
    if (klasse != QLatin1String("QComboBox")) return nullptr;
    auto* keuze = qobject_cast<QComboBox*>(object);
    return keuze && keuze->property(Benoemd).toBool() ? new KeuzelijstToegang(keuze) : nullptr;
}

}  // namespace

void BenoemKeuzelijst(QComboBox* keuze, const QString& naam)
{
    // Installed once, after the application's own factories, so that it is asked first.
    static const bool geinstalleerd = [] {
        QAccessible::installFactory(maakToegang);
        return true;
    }();
    Q_UNUSED(geinstalleerd);
    keuze->setProperty(Benoemd, true);
    keuze->setAccessibleName(naam);
    // The value reaches a screen reader as the selected entry of the list, also while it is
    // closed, and each change of it as a change of that selection.
    const auto kies = [keuze](int index) {
        QItemSelectionModel* keus = keuze->view()->selectionModel();
        if (!keus) return;
        if (index < 0)
            keus->clearSelection();
        else
            keus->select(keuze->model()->index(index, keuze->modelColumn()),
                         QItemSelectionModel::ClearAndSelect);
    };
    QObject::connect(keuze, &QComboBox::currentIndexChanged, keuze, kies);
    kies(keuze->currentIndex());
}
