#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace dovrinel::testing {

// The controls a player could use right now under `root`: buttons and text fields that are
// visible and enabled and take clicks, in the order of the widget tree (stable from run to run).
QList<QWidget*> visibleControls(QWidget* root);

// The control named `name` under `root` when a player could use it (visible and enabled);
// null otherwise.
QWidget* usableControl(QWidget* root, const QString& name);

// Clicks the named control in its centre, as a player would. Returns what stood in the way
// (no such control, hidden, disabled), or an empty string when the click was made.
QString clickControl(QWidget* root, const QString& name);

// A short name for messages: the objectName, or the class name when there is none.
QString controlName(const QWidget* widget);

}  // namespace dovrinel::testing
