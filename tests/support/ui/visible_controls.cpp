/*
 * Finds widgets under a root that a player could use at this moment and clicks them by object
 * name. Listing filters by both kind and state, while lookup by name filters by state alone, so a
 * named widget of another class is found too. Clicking builds on that lookup and turns a failure
 * into a message.
 */
#include "visible_controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace dovrinel::testing {

namespace {

// A control a pointer can reach: not one that lets clicks through (a stand-in for the keyboard).
bool isControl(const QWidget* widget)
{
    return (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget))
        && !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool usable(const QWidget* widget)
{
    // Qt counts hidden or disabled parents in both answers, so a button on a hidden page is not
    // usable.
    return widget->isVisible() && widget->isEnabled();
}

}  // namespace

QList<QWidget*> visibleControls(QWidget* root)
{
    QList<QWidget*> controls;
    if (!root)
        return controls;
    // The search covers all descendants but not root itself.
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* widget : all) {
        if (isControl(widget) && usable(widget))
            controls.append(widget);
    }
    return controls;
}

QWidget* usableControl(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    // Several widgets may share a name while one of them is on its way out; the usable one counts.
    const QList<QWidget*> named = root->findChildren<QWidget*>(name);
    for (QWidget* widget : named) {
        if (usable(widget))
            return widget;
    }
    return nullptr;
}

QString clickControl(QWidget* root, const QString& name)
{
    if (!root)
        return QStringLiteral("no screen to find %1 on").arg(name);
    const QList<QWidget*> named = root->findChildren<QWidget*>(name);
    if (named.isEmpty())
        return QStringLiteral("%1 is not on %2").arg(name, controlName(root));
    // With two widgets of this name, the first hidden and the second usable, the second is
    // clicked.
    QWidget* target = usableControl(root, name);
    if (!target) {
        // None is usable, so the first one speaks for all: if it is visible, it can only be
        // disabled.
        const QWidget* first = named.first();
        return QStringLiteral("%1 is %2").arg(name, first->isVisible() ? QStringLiteral("disabled")
                                                                        : QStringLiteral("hidden"));
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    return {};
}

QString controlName(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

}  // namespace dovrinel::testing
