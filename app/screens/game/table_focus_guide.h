#pragma once

// What a screen reader hears at the table, decided in one place: for each moment of a round,
// where the keyboard focus goes and what is said. A screen reader speaks the control the focus
// arrives on (with the groups it enters and the control's description) and each note that shows.
// It queues what it is given and stops only for a key it sees pressed, so every word costs the
// player time: each step says what changed, the money comes first, and the rest is on a key
// (I, R). The words are in spoken_table.h; the views own the objects that speak and ask the
// guide for the words.
//
// | Moment             | What is heard                                  | Where                        | Checked by                                  |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | a round is dealt   | the focus on chip 1, "+1", with the player's   | guideFocus (nextCommand)     | tst_table_speech:                           |
// |                    | card ("Your card 10.") and, with the odds      | firstChipDescription         | theRoundIsHeardThroughTheFocus              |
// |                    | shown, the chance at the deal                  |                              | tst_odds_table:                             |
// |                    |                                                |                              | theFocusedControlSaysTheOdds                |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | a chip or          | nothing but the table's sound; the focus       | -                            | tst_table_speech:                           |
// | Backspace changes  | stays; the bet is said as it is confirmed,     |                              | theMoneyIsHeard                             |
// | the bet            | and by I                                       |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | the clear button   | the focus on chip 1                            | eventFilter (a focused       | tst_table_speech:                           |
// | goes with the      |                                                | control hides)               | focusMovesOnWhenItsCommandGoes              |
// | focus              |                                                |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | the bet is         | the focus on draw, "Draw card", with the bet,  | guideFocus, drawDescription; | tst_table_speech:                           |
// | confirmed          | the new card and the sum ("8, sum 18."),       | the screen shows draw first  | theRoundIsHeardThroughTheFocus              |
// |                    | "Elvarun available." when it is offered, and   | (prepareNextCommand)         | confirmingFromAnyControlLandsOnDraw         |
// |                    | the odds                                       |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | two cards win at   | the focus straight to the banner's next-round  | guideFocus; the screen puts  | tst_table_speech:                           |
// | once               | button, naming nothing on the way              | the banner up first          | instantWinGoesStraightToTheBanner           |
// |                    |                                                | (prepareNextCommand)         |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | a card is drawn    | a note with the card and the new sum ("4, sum  | playerHandShown              | tst_table_speech:                           |
// | under a focus that | 9."), unless the focus arrives on a            |                              | drawnCardsAreNotifications                  |
// | stays              | control whose description says it              |                              | aDrawnCardIsHeardOnce                       |
// |                    |                                                |                              | aCardDrawnAwayFromDrawIsNoted               |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | elvarun is used    | elvarun goes with the focus: the focus on      | eventFilter, drawDescription | tst_table_speech:                           |
// |                    | draw, whose description says the new hand      |                              | elvarunIsHeardOnceWithItsCard               |
// |                    |                                                |                              | focusMovesOnWhenItsCommandGoes              |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | the dealer's turn  | the focus on the dealer's announcer, which     | guideFocus, dealerShown      | tst_table_speech:                           |
// |                    | says each step once, only its new card         |                              | theRoundIsHeardThroughTheFocus              |
// |                    | ("Dealer 6." turned over, then "9."), or       |                              | dealersBustIsSaidByTheBanner                |
// |                    | "Dealer uses elvarun."; a                      |                              |                                             |
// |                    | card that breaks the hand is left to the banner|                              | dealersTwoElevensAreSaid                    |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | the round's result | the focus on "Next round", entering the banner | guideFocus,                  | tst_table_speech:                           |
// |                    | named by the money first, then both totals     | outcomeGroupName,            | theRoundIsHeardThroughTheFocus              |
// |                    | ("You lose $10. Bank $990. Dealer 19, you      | nextRoundDescription         | tst_odds_table:                             |
// |                    | 10."); with the odds shown the                 |                              |                                             |
// |                    | button says the chance at the stop, then what  |                              | theResultSaysWhatTheChoicesCost             |
// |                    | the choices cost                               |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | the game is over   | the focus on "Play again", entering the view   | guideFocus, gameOverName     | tst_table_speech:                           |
// |                    | named by the last round, "Game over" and the   |                              | bustAndGameOverKeepTheFocusOnTheNextCommand |
// |                    | bank                                           |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | H                  | the focus on the best move's button, its move  | focusBestMove, forgetAdvice  | tst_odds_table:                             |
// |                    | and chance ("Draw card, 27.1% to win.") before |                              | hFocusesTheBestMoveWithItsChance            |
// |                    | its own description; asked again, the button's |                              | tst_keyboard:                               |
// |                    | stand-in says the same, and Tab goes on from   |                              | theBestMovesStandInTabsOnFromItsButton      |
// |                    | the button's place                             |                              |                                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | I                  | a note: the bank, the bet, the round, both     | sayStatus                    | tst_table_speech:                           |
// |                    | hands and the odds                             |                              | theMoneyIsHeard                             |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | M                  | a note: "Sound off." or "Sound on."            | toggleSound                  | tst_table_speech:                           |
// |                    |                                                |                              | mTurnsTheSoundOffAndOn                      |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | R                  | a note: the last outcome again, money first    | sayLastOutcome               | tst_table_speech:                           |
// |                    |                                                |                              | rSaysTheLastOutcomeAgain                    |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | back from the      | the focus where it was, or on what the round   | guideSoon (the screen's      | tst_keyboard:                               |
// | settings           | needs next                                     | showEvent)                   | focusComesBackFromTheSettings               |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
// | a language switch, | nothing is said again                          | guideFocus (same moment,     | tst_table_speech:                           |
// | a state that       |                                                | focus kept)                  | theRoundIsHeardThroughTheFocus              |
// | changes nothing    |                                                |                              | namesAreToldOnlyWhenTheyChange              |
// |--------------------|------------------------------------------------|------------------------------|---------------------------------------------|
//
// Every moment is also played under a real screen reader by heard_rounds (tests/screen_reader).

#include "models/game_state.h"
#include "widgets/table/table_command.h"
#include "widgets/table/table_voice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

class QAbstractButton;
class QWidget;

namespace dovrinel {

class FocusAnnouncer;
class FocusStandIn;
class GameScreen;
class ScreenReaderNote;
struct ViewContext;

class TableFocusGuide : public QObject, public TableVoice {
    Q_OBJECT

public:
    TableFocusGuide(GameScreen& screen, ViewContext& context);
    ~TableFocusGuide() override;

    // Puts up the guide's own voices on the screen, beside its pages (the stand-in, which may
    // stand in for any of its buttons, and the status note). The dealer's
    // announcer holds the focus while there is nothing to press on `table`.
    void installKeysAndVoices(const QWidget& table, FocusAnnouncer& dealerTurnAnnouncer);
    // Lets the guide see each control of `root` that can take the focus hide.
    void watch(QWidget& root);

    // The screen shows a published state, before anything of it changes: takes back the chance
    // that H told of, which is no longer so.
    void roundPublished();
    // Guides the focus once the current operation is over.
    void guideSoon();

    // The H key: moves the focus to the button of the best move, with the move and its chance to
    // win in the button's description ("Draw card: 27.1% to win"), so that a screen reader says
    // both and Enter plays the move. Asked again while that button has the focus, the focus goes
    // to the button's stand-in, which says the same and plays the same move, and the next time
    // back to the button. Does nothing in the dealer's turn, when there is nothing to press.
    void focusBestMove();
    // The I key: says the bank, the bet, the round and both hands, wherever the focus is.
    void sayStatus();
    // The M key: turns the sound off or on, remembered like the setting, and says which.
    void toggleSound();
    // The R key: says the last settled round's outcome again, the money first.
    void sayLastOutcome();

    // The command the player needs next in this state, if there is one to press.
    static std::optional<TableCommand> nextCommand(const GameState& state);

    // The words of the controls the focus comes to.
    QString drawDescription(const GameState& state) const;
    QString outcomeGroupName(const GameState& state) const;
    QString nextRoundDescription(const GameState& state) const;
    // The game-over view's name, said as the focus enters it: the last round, then the view's
    // title.
    QString gameOverName(const GameState& state, const QString& title) const;

    // TableVoice
    QString firstChipDescription(const GameState& state) const override;
    void dealerShown(const GameState& state, FocusAnnouncer& turnAnnouncer) override;
    void playerHandShown(const GameState& state, ScreenReaderNote& drawnCardNote) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the focus on what the player needs next whenever the round moves on (a chip when a
    // round is dealt, draw once the bet is confirmed, the dealer's announcer during its turn, the
    // banner's button at the end), whatever had it before, and when it was lost.
    void guideFocus();
    // Takes back the chance from the button H last went to, once the round has moved on.
    void forgetAdvice();

    struct FocusMoment {
        GamePhase phase = GamePhase::setup;
        int round = -1;
        bool operator==(const FocusMoment&) const = default;
    };
    // How far each note and line of a round has been said.
    struct NotedHand {
        int round = -1;
        std::size_t cards = 0;
    };
    struct DealerSpoken {
        int round = -1;
        std::size_t cards = 0;
        bool elvarun = false;
    };

    GameScreen& screen_;
    ViewContext& context_;
    const QWidget* table_ = nullptr;
    FocusAnnouncer* dealerTurn_ = nullptr;
    FocusStandIn* standIn_ = nullptr;
    ScreenReaderNote* statusNote_ = nullptr;

    // A focused control went away and the focus waits for the next one.
    bool focusToHandOn_ = false;
    bool focusGuideQueued_ = false;
    // The moment of the game the focus was last guided for.
    FocusMoment focusedFor_;
    // The button that carries the chance H told of, while it does.
    QPointer<QAbstractButton> advised_;
    QString adviceText_;
    QString adviceBase_;

    // The last round that settled, for R.
    std::optional<GameState> lastSettled_;
    NotedHand notedHand_;
    DealerSpoken dealerSpoken_;
};

}  // namespace dovrinel
