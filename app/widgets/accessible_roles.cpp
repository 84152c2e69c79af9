/*
 * Decides which accessible interface Qt gets for a widget. The two setters leave a role, and for a
 * leaf also a flag, as dynamic properties on the widget. The factory registered with QAccessible
 * reads them when an interface is asked for, and otherwise goes by the class name for cards and
 * card strips.
 */
#include "widgets/accessible_roles.h"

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

// Qt calls the factory with each class name of an object's hierarchy, most derived first.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Tested before the class names, so a role set on a single widget wins over the one its class
    // would give it.
    if (const QVariant role = widget->property(roleProperty); role.isValid()) {
        if (widget->property(leafProperty).toBool())
            return new AccessibleLeaf(widget, QAccessible::Role(role.toInt()));
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    }
    if (className == QLatin1String("dovrinel::CardStrip"))
        return new QAccessibleWidget(widget, QAccessible::List);
    if (className == QLatin1String("dovrinel::CardWidget"))
        return new QAccessibleWidget(widget, QAccessible::ListItem);
    // Null leaves the object to Qt's further lookup, as for the non-widgets above.
    return nullptr;
}

}  // namespace

void installAccessibleRoles()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(roleFactory); });
}

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    installAccessibleRoles();
    widget.setProperty(roleProperty, int(role));
}

void setAccessibleLeaf(QWidget& widget, QAccessible::Role role)
{
    // The factory looks at this flag only where a role is set too, so the two are stored together.
    widget.setProperty(leafProperty, true);
    setAccessibleRole(widget, role);
}

}  // namespace dovrinel
