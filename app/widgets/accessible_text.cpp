/*
 * Compares a new accessible name or description with the one the widget already has, and passes on
 * only a text that differs.
 */
#include "widgets/accessible_text.h"

#include <QWidget>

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

}  // namespace dovrinel
