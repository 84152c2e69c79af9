#pragma once

class QString;
class QWidget;

namespace dovrinel {

// Qt tells screen readers of every call that sets an accessible name or description, even one
// that changes nothing, and a screen reader works through each of them. Views refresh from every
// published state, so they set these texts through here: only a real change is told.
void setAccessibleNameIfChanged(QWidget& widget, const QString& name);
void setAccessibleDescriptionIfChanged(QWidget& widget, const QString& description);

}  // namespace dovrinel
