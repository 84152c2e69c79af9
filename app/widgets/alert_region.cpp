/*
 * Speaks a text by storing it as the widget's accessible name before raising the alert that makes
 * readers fetch it.
 */
#include "widgets/alert_region.h"

#include "widgets/accessible_roles.h"

#include <QAccessible>

namespace dovrinel {

AlertRegion::AlertRegion(QWidget* parent)
    : QWidget(parent)
{
    installAccessibleRoles();
}

void AlertRegion::announce(const QString& text)
{
    setAccessibleName(text);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace dovrinel
