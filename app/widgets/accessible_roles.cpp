#include "widgets/accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace dovrinel {

namespace {

constexpr char roleProperty[] = "dovrinelAccessibleRole";

// Qt calls the factory with each class name of an object's hierarchy, most derived first.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (const QVariant role = widget->property(roleProperty); role.isValid())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    if (className == QLatin1String("dovrinel::CardStrip"))
        return new QAccessibleWidget(widget, QAccessible::List);
    if (className == QLatin1String("dovrinel::CardWidget"))
        return new QAccessibleWidget(widget, QAccessible::ListItem);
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

}  // namespace dovrinel
