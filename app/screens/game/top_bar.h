#pragma once

#include "widgets/paint/look.h"

#include <QWidget>

#include <cstdint>

class QLabel;

namespace dovrinel {

struct ViewContext;
class IconButton;

namespace game_screen_detail {

// A caption in small type above a value in large bold type.
class Badge : public QWidget {
    Q_OBJECT

public:
    Badge(const QString& valueObjectName, const look::TextStyle& valueStyle, QWidget* parent);

    // `spoken` is what a screen reader hears: the caption and the value in words where needed.
    void setTexts(const QString& caption, const QString& value, const QString& spoken);

private:
    QLabel* caption_;
    QLabel* value_;
};

// The bank, the round and the settings button, from the start edge to the end edge.
class TopBar : public QWidget {
    Q_OBJECT

public:
    TopBar(ViewContext& context, QWidget* parent);

    void refresh(std::int64_t bank, int roundNumber);

    IconButton* settingsButton() const { return settings_; }

private:
    ViewContext& context_;
    Badge* bank_;
    Badge* round_;
    IconButton* settings_;
};

}  // namespace game_screen_detail
}  // namespace dovrinel
