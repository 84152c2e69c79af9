#pragma once

class QAbstractButton;
class QString;
class QWidget;

namespace dovrinel {

// Qt tells screen readers of every call that sets an accessible name or description, even one
// that changes nothing, and a screen reader works through each of them. Views refresh from every
// published state, so they set these texts through here: only a real change is told.
void setAccessibleNameIfChanged(QWidget& widget, const QString& name);
void setAccessibleDescriptionIfChanged(QWidget& widget, const QString& description);

// What a screen reader calls a button: its accessible name, or its text when it has none.
QString spokenName(const QAbstractButton& button);

}  // namespace dovrinel
