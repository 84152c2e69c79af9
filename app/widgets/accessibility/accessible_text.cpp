/*
 * Compares before setting, so that an unchanged name or description never reaches Qt's setter, and
 * picks the name by which a button is spoken.
 */
#include "widgets/accessibility/accessible_text.h"

#include <QAbstractButton>

namespace dovrinel {

void setAccessibleNameIfChanged(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
}

void setAccessibleDescriptionIfChanged(QWidget& widget, const QString& description)
{
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

QString spokenName(const QAbstractButton& button)
{
    return button.accessibleName().isEmpty() ? button.text() : button.accessibleName();
}

}  // namespace dovrinel
