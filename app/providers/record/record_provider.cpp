#include "providers/record/record_provider.h"

#include "providers/game_provider.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>

namespace dovrinel {

namespace {

// How long closing waits for the last writes of the record.
constexpr int closingWait = 5000;

bool isGameUnderWay(GamePhase phase)
{
    return phase != GamePhase::setup && phase != GamePhase::gameOver;
}

bool isGameStart(const GameState& state)
{
    return state.phase == GamePhase::dealing && state.roundNumber == 1;
}

}  // namespace

RecordNotifier::RecordNotifier(GameNotifier& game, QString filePath, QObject* parent)
    : RecordNotifier(game, std::move(filePath), RecordChances{}, parent)
{
}

RecordNotifier::RecordNotifier(GameNotifier& game, QString filePath, RecordChances chances, QObject* parent)
    : QObject(parent)
    , game_(game)
    , thread_(std::make_unique<QThread>())
    , workerContext_(std::make_unique<QObject>())
    , previous_(game.state())
    // A round already settled when the record starts following was not seen to settle.
    , roundSettled_(game.state().roundOutcome.has_value())
{
    // A round whose turn has begun was not seen whole: its decisions stay out of the record.
    if (game.state().phase == GamePhase::playerBetting)
        decisions_.emplace();
    worker_ = std::make_unique<RecordWorker>(
        std::move(filePath), std::move(chances), [this, listening = listening_](RecordReport report) {
            if (!listening->load())
                return;
            QMetaObject::invokeMethod(
                this, [this, report = std::move(report)]() mutable { receive(std::move(report)); }, Qt::QueuedConnection);
        });
    thread_->setObjectName(QStringLiteral("record"));
    workerContext_->moveToThread(thread_.get());
    thread_->start(QThread::LowPriority);
    connect(&game_, &GameNotifier::stateChanged, this, &RecordNotifier::follow);
}

RecordNotifier::~RecordNotifier()
{
    disconnect(&game_, nullptr, this, nullptr);
    // Rounds counted before any load still belong on top of the stored record.
    if (changesSent_ && !loadAsked_)
        load();
    post([](RecordWorker& worker) { worker.saveIfUnsaved(); });
    // The thread stops after the last write sent to it; every step before is done by then.
    QMetaObject::invokeMethod(workerContext_.get(), [thread = thread_.get()] { thread->quit(); }, Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(closingWait)))
        return;
    // A disk that does not answer (a hung network folder) must not keep the game from closing:
    // the thread is left to the end of the process, with what it works on.
    qWarning("The player's record was still being written when the game closed.");
    listening_->store(false);
    (void)thread_.release();
    (void)workerContext_.release();
    (void)worker_.release();
}

QString RecordNotifier::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/statistics.json");
}

void RecordNotifier::post(std::function<void(RecordWorker&)> step)
{
    QMetaObject::invokeMethod(
        workerContext_.get(), [worker = worker_.get(), step = std::move(step)] { step(*worker); },
        Qt::QueuedConnection);
}

void RecordNotifier::load()
{
    if (loadAsked_)
        return;
    loadAsked_ = true;
    post([](RecordWorker& worker) { worker.load(); });
}

bool RecordNotifier::isLoaded() const
{
    return loaded_;
}

const PlayerRecord& RecordNotifier::record() const
{
    return record_;
}

RecordKeeping RecordNotifier::keeping() const
{
    if (keeping_ == RecordKeeping::saved && !movedAsideTo_.isEmpty())
        return RecordKeeping::startedAfresh;
    return keeping_;
}

QString RecordNotifier::movedAsideTo() const
{
    return movedAsideTo_;
}

void RecordNotifier::acknowledgeStartAfresh()
{
    if (movedAsideTo_.isEmpty())
        return;
    movedAsideTo_.clear();
    emit recordChanged();
}

const std::optional<RoundReckoning>& RecordNotifier::settledRound() const
{
    return settledRound_;
}

void RecordNotifier::reset()
{
    const GameState& state = game_.state();
    std::optional<std::int64_t> bankInPlay;
    if (isGameUnderWay(state.phase))
        bankInPlay = state.bank;
    changesSent_ = true;
    post([bankInPlay](RecordWorker& worker) { worker.reset(bankInPlay); });
}

void RecordNotifier::follow(const GameState& state)
{
    const GameState before = std::exchange(previous_, state);

    if (isGameStart(state) && !isGameStart(before)) {
        gameStartSeen_ = true;
        changesSent_ = true;
        post([bank = state.bank](RecordWorker& worker) { worker.startGame(bank); });
    }
    if (state.phase == GamePhase::dealing || state.phase == GamePhase::playerBetting) {
        roundSettled_ = false;
        settledRound_.reset();
        stopped_.reset();
        decisions_.emplace();
    }
    if (before.phase == GamePhase::playerTurn && state.phase == GamePhase::dealerTurn)
        stopped_ = seenCardsOf(before);
    noteDecision(before, state);

    const bool settledPhase = state.phase == GamePhase::roundResult || state.phase == GamePhase::gameOver;
    if (!state.roundOutcome || !settledPhase || roundSettled_)
        return;
    roundSettled_ = true;
    PlayedRound played{.round = {.outcome = *state.roundOutcome,
                                 .bet = state.currentBet,
                                 .bankBefore = before.bank,
                                 .bankAfter = state.bank,
                                 .playerUsedElvarun = state.elvarunUsedByPlayer,
                                 .dealerUsedElvarun = state.elvarunUsedByDealer},
                       .stopped = stopped_,
                       .decisions = std::exchange(decisions_, std::nullopt)};
    if (!state.playerHand.empty())
        played.firstCard = state.playerHand.front();
    // The record began in the middle of a game: that game counts from the bank it had here.
    if (!gameStartSeen_) {
        gameStartSeen_ = true;
        post([bank = before.bank](RecordWorker& worker) { worker.startGame(bank); });
    }
    changesSent_ = true;
    ++roundsSent_;
    post([played](RecordWorker& worker) { worker.settle(played); });
}

// A move shows in the first step it takes: a stop turns to the dealer's turn, elvarun marks the
// player's elvarun before its card comes, a draw brings its card. The card elvarun brings is
// not a decision of its own: it joins the hand the elvarun decision was made on.
void RecordNotifier::noteDecision(const GameState& before, const GameState& state)
{
    if (!decisions_ || before.phase != GamePhase::playerTurn)
        return;
    std::optional<PlayerMove> move;
    if (state.phase == GamePhase::dealerTurn)
        move = PlayerMove::stop;
    else if (state.elvarunUsedByPlayer && !before.elvarunUsedByPlayer)
        move = PlayerMove::elvarun;
    else if (state.playerHand.size() > before.playerHand.size()
             && (decisions_->empty() || decisions_->back().seen.hand.size() != before.playerHand.size()))
        move = PlayerMove::draw;
    if (move)
        decisions_->push_back({.seen = seenCardsOf(before), .move = *move});
}

void RecordNotifier::receive(RecordReport report)
{
    record_ = std::move(report.record);
    keeping_ = report.keeping;
    loaded_ = report.loaded;
    if (!report.movedAsideTo.isEmpty())
        movedAsideTo_ = report.movedAsideTo;
    // Only the round still on the table: the report of an earlier one may come after a new deal.
    if (roundSettled_ && report.roundsSettled == roundsSent_)
        settledRound_ = std::move(report.lastRound);
    emit recordChanged();
    if (report.savedRounds)
        emit saved(*report.savedRounds);
}

}  // namespace dovrinel
