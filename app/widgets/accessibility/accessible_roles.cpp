#include "widgets/accessibility/accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace dovrinel {

namespace {

constexpr char roleProperty[] = "dovrinelAccessibleRole";
constexpr char leafProperty[] = "dovrinelAccessibleLeaf";

// A widget seen without its children.
class AccessibleLeaf : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// Qt asks the factory for each class name of an object's hierarchy, most derived first; a
// widget given a role answers at the first.
QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (const QVariant role = widget->property(roleProperty); role.isValid()) {
        if (widget->property(leafProperty).toBool())
            return new AccessibleLeaf(widget, QAccessible::Role(role.toInt()));
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    }
    return nullptr;
}

// Once for the whole program.
void installAccessibleRoles()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(roleFactory); });
}

}  // namespace

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    installAccessibleRoles();
    widget.setProperty(roleProperty, int(role));
}

void setAccessibleLeaf(QWidget& widget, QAccessible::Role role)
{
    widget.setProperty(leafProperty, true);
    setAccessibleRole(widget, role);
}

}  // namespace dovrinel
