#include "widgets/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <mutex>

namespace dovrinel {

namespace {

// Qt calls the factory with each class name of an object's hierarchy, most derived first.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("dovrinel::AlertRegion"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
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

}  // namespace dovrinel
