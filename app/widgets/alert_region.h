#pragma once

#include <QWidget>

namespace dovrinel {

// A widget that screen readers treat as an alert: they read its name when it appears, and
// announce() raises an alert for a new name at any time. Qt has no event that only speaks a
// text, so an alert on a named object is how the table says what happens on its own.
class AlertRegion : public QWidget {
    Q_OBJECT

public:
    explicit AlertRegion(QWidget* parent = nullptr);

    // Makes `text` the region's name and raises an alert for it.
    void announce(const QString& text);
};

}  // namespace dovrinel
