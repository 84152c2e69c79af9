#pragma once

#include <QAbstractButton>
#include <QLayout>
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace dovrinel {

struct AppContext;
struct GameState;

// A row of widgets centred on each line that wraps onto further lines when the width runs
// out; the lines follow the reading direction.
class CentredFlowLayout : public QLayout {
public:
    explicit CentredFlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~CentredFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

// One chip: a 44-pixel disc labelled "+amount". Its shadow is painted by the panel below it.
class ChipButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int diameter = 44;
    static constexpr QRgb enabledFill = 0xFF8B0000;
    static constexpr QRgb disabledGrey = 0xFF9E9E9E;

    explicit ChipButton(std::int64_t amount, QWidget* parent = nullptr);

    std::int64_t amount() const { return amount_; }
    bool showsKeyboardFocus() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::int64_t amount_;
    bool hovered_ = false;
};

// The round button that clears the stake.
class ClearButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ClearButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

// The stake of the round and, while it can still be raised, the chips that raise it and the
// button that clears it. Every tap goes to the round controller; what the panel shows comes
// from the state it publishes.
class BetControls : public QWidget {
    Q_OBJECT

public:
    static constexpr std::array<std::int64_t, 5> chipValues{1, 5, 10, 25, 100};

    explicit BetControls(AppContext& context, QWidget* parent = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state);

    QWidget* panel() const { return panel_; }
    ChipButton* chip(std::int64_t amount) const;
    ClearButton* clearButton() const { return clear_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshFromGame();

    AppContext& context_;
    QWidget* panel_ = nullptr;
    QLabel* betLabel_ = nullptr;
    QLabel* betValue_ = nullptr;
    QWidget* chipRow_ = nullptr;
    std::array<ChipButton*, chipValues.size()> chips_{};
    ClearButton* clear_ = nullptr;
};

}  // namespace dovrinel
