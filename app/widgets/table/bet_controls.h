#pragma once

#include "widgets/table/game_view.h"
#include "widgets/paint/painted_button.h"
#include "widgets/table/table_command.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace dovrinel {
}

namespace dovrinel {

struct ViewContext;
struct GameState;

// A round 44-pixel button of the bet panel: taps count only on its disc.
class RoundBetButton : public PaintedButton {
    Q_OBJECT

public:
    static constexpr int diameter = 44;

    explicit RoundBetButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& position) const override;
};

// One chip, labelled "+amount". Its shadow is painted by the panel below it.
class ChipButton : public RoundBetButton {
    Q_OBJECT

public:
    explicit ChipButton(std::int64_t amount, QWidget* parent = nullptr);

    std::int64_t amount() const { return amount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t amount_;
};

// The button that clears the stake: a clear disc with a light rim and a cross.
class ClearButton : public RoundBetButton {
    Q_OBJECT

public:
    explicit ClearButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The stake of the round and, while it can still be raised, the chips that raise it and the
// button that clears it. Every tap goes to the round controller; what the panel shows comes
// from the state it publishes.
class BetControls : public GameView {
    Q_OBJECT

public:
    // The chips' amounts, smallest first.
    static constexpr std::array<std::int64_t, chipCommands.size()> chipValues = [] {
        std::array<std::int64_t, chipCommands.size()> amounts{};
        for (std::size_t i = 0; i < chipCommands.size(); ++i)
            amounts[i] = chipCommands[i].amount;
        return amounts;
    }();

    explicit BetControls(ViewContext& context, QWidget* parent = nullptr, TableVoice* voice = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state) override;

    QWidget* panel() const { return panel_; }
    ChipButton* chip(std::int64_t amount) const;
    ClearButton* clearButton() const { return clear_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_ = nullptr;
    QLabel* betLabel_ = nullptr;
    QLabel* betValue_ = nullptr;
    QWidget* chipRow_ = nullptr;
    std::array<ChipButton*, chipValues.size()> chips_{};
    ClearButton* clear_ = nullptr;
};

}  // namespace dovrinel
