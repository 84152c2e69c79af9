/*
 * Turns the player's record into JSON bytes and back. Encoding builds one object, with small
 * helpers for amounts, lists, tallies and choices. Decoding checks the format version first, then
 * passes one FieldReader through the fields: it notes a bad field and carries on, and the decoder
 * weighs that note, the version and the consistency of the numbers to settle on ok, newer or
 * unreadable. The key names are spelled out on both sides, so a key changed in the writer has to
 * change in the reader too.
 */
#include "providers/record/record_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <optional>

namespace dovrinel {

namespace {

// Doubles hold every whole number below this exactly; at it and above, two amounts may share one.
constexpr double exactLimit = 9007199254740992.0;  // 2^53

QJsonValue amountToJson(std::int64_t amount)
{
    // Compared after the conversion to double: 9007199254740991 stays below the limit and becomes
    // a number, while 2^53 + 1 rounds to 2^53, fails the test and becomes a string.
    if (static_cast<double>(amount) > -exactLimit && static_cast<double>(amount) < exactLimit)
        return QJsonValue(static_cast<double>(amount));
    return QJsonValue(QString::number(amount));
}

std::optional<std::int64_t> amountFromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // These checks must come before the cast, because converting a double that does not fit
        // the integer type is undefined. 1.5 is refused by the trunc test, and 2^53 by the last
        // one.
        if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) >= exactLimit)
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.isString()) {
        bool ok = false;
        // Text that is not a whole number, or one outside 64 bits, clears ok and falls through to
        // the empty result.
        const qlonglong amount = value.toString().toLongLong(&ok);
        if (ok)
            return amount;
    }
    return std::nullopt;
}

QJsonArray amountsToJson(const std::vector<std::int64_t>& amounts)
{
    QJsonArray array;
    for (std::int64_t amount : amounts)
        array.append(amountToJson(amount));
    return array;
}

QJsonArray numbersToJson(const std::vector<double>& numbers)
{
    QJsonArray array;
    for (double number : numbers)
        array.append(number);
    return array;
}

QJsonObject tallyToJson(const LuckTally& tally)
{
    return {{QStringLiteral("rounds"), amountToJson(tally.rounds)},
            {QStringLiteral("wins"), amountToJson(tally.wins)},
            {QStringLiteral("promised"), tally.promised},
            {QStringLiteral("variance"), tally.variance}};
}

// These names are part of the file format. moveNamed reads them back, so renaming one makes the
// entries already stored under it unreadable.
const char* moveName(PlayerMove move)
{
    switch (move) {
    case PlayerMove::stop:
        return "stop";
    case PlayerMove::draw:
        return "draw";
    case PlayerMove::elvarun:
        return "elvarun";
    }
    return "stop";
}

std::optional<PlayerMove> moveNamed(const QString& name)
{
    // Compares against moveName, so both directions share one spelling. A new move has to join
    // this list as well, or its entries would be written and then refused on reading.
    for (PlayerMove move : {PlayerMove::stop, PlayerMove::draw, PlayerMove::elvarun}) {
        if (name == QLatin1String(moveName(move)))
            return move;
    }
    return std::nullopt;
}

// Only the kinds of choice that were made are written.
QJsonArray choiceKindsToJson(const std::array<ChoiceTally, ChoiceKind::count>& byKind)
{
    QJsonArray array;
    for (std::size_t index = 0; index < byKind.size(); ++index) {
        const ChoiceTally& tally = byKind[index];
        // Nothing is lost by the gap: choiceKinds starts from fresh tallies, and a kind without an
        // entry keeps its own.
        if (tally.made == 0 && tally.givenUp == 0)
            continue;
        // The file names the move and the hand total instead of the position in the array, so
        // stored entries do not depend on the order of the kinds. Reading goes back through
        // index().
        const ChoiceKind kind = ChoiceKind::at(index);
        array.append(QJsonObject{{QStringLiteral("move"), QLatin1String(moveName(kind.move))},
                                 {QStringLiteral("handTotal"), kind.handTotal},
                                 {QStringLiteral("made"), amountToJson(tally.made)},
                                 {QStringLiteral("givenUp"), tally.givenUp}});
    }
    return array;
}

QJsonObject choicesAndLuckToJson(const ChoicesAndLuck& choices)
{
    return {{QStringLiteral("rounds"), amountToJson(choices.rounds)},
            {QStringLiteral("wins"), amountToJson(choices.wins)},
            {QStringLiteral("bestPlayPromised"), choices.bestPlayPromised},
            {QStringLiteral("decisions"), amountToJson(choices.decisions)},
            {QStringLiteral("bestDecisions"), amountToJson(choices.bestDecisions)},
            {QStringLiteral("givenUp"), choices.givenUp},
            {QStringLiteral("byKind"), choiceKindsToJson(choices.byKind)},
            {QStringLiteral("luck"), choices.luck},
            {QStringLiteral("luckVariance"), choices.luckVariance},
            {QStringLiteral("luckLine"), numbersToJson(choices.luckLine)},
            {QStringLiteral("luckLineVariance"), numbersToJson(choices.luckLineVariance)}};
}

// Reads fields into a record and notes any field it could not read. A newer file may lack a
// field or have changed one; the current format has every field in its place.
class FieldReader {
public:
    // Once set, the flag stays set for the life of the reader, so one look after the last field
    // covers them all.
    bool failed() const { return failed_; }

    void amount(const QJsonObject& object, const char* key, std::int64_t& into)
    {
        // A missing key gives an undefined value, which is neither number nor string, so it counts
        // as a failure just like a wrong type. `into` then keeps what it had.
        if (auto read = amountFromJson(object.value(QLatin1String(key))))
            into = *read;
        else
            failed_ = true;
    }

    // A field that older files do not have: left as it is when missing.
    void laterAmount(const QJsonObject& object, const char* key, std::int64_t& into)
    {
        // Only absence is forgiven. A field that is there but cannot be read still counts as a
        // failure.
        if (object.contains(QLatin1String(key)))
            amount(object, key, into);
    }

    void number(const QJsonObject& object, const char* key, double& into)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        // Takes JSON numbers alone; the string form is for whole amounts.
        if (value.isDouble() && std::isfinite(value.toDouble()))
            into = value.toDouble();
        else
            failed_ = true;
    }

    void amounts(const QJsonObject& object, const char* key, std::vector<std::int64_t>& into)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isArray()) {
            failed_ = true;
            return;
        }
        // Collected aside first, so a bad item in the middle leaves `into` untouched instead of
        // half filled.
        std::vector<std::int64_t> read;
        for (const QJsonValue& item : value.toArray()) {
            const auto amount = amountFromJson(item);
            if (!amount) {
                failed_ = true;
                return;
            }
            read.push_back(*amount);
        }
        into = std::move(read);
    }

    void numbers(const QJsonObject& object, const char* key, std::vector<double>& into)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isArray()) {
            failed_ = true;
            return;
        }
        std::vector<double> read;
        for (const QJsonValue& item : value.toArray()) {
            // One item that is not a finite number refuses the whole list, since a gap would shift
            // the values after it.
            if (!item.isDouble() || !std::isfinite(item.toDouble())) {
                failed_ = true;
                return;
            }
            read.push_back(item.toDouble());
        }
        into = std::move(read);
    }

    QJsonObject object(const QJsonObject& parent, const char* key)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (!value.isObject())
            failed_ = true;
        // Anything but an object comes back as an empty one. The caller can read on without a
        // check: its required fields are then missing and keep their defaults.
        return value.toObject();
    }

    void tally(const QJsonObject& parent, const char* key, LuckTally& into)
    {
        // The new variable already hides the method of the same name here, so the call needs
        // `this->`.
        const QJsonObject object = this->object(parent, key);
        amount(object, "rounds", into.rounds);
        amount(object, "wins", into.wins);
        number(object, "promised", into.promised);
        number(object, "variance", into.variance);
    }

    void choicesAndLuck(const QJsonObject& parent, const char* key, ChoicesAndLuck& into)
    {
        const QJsonObject object = this->object(parent, key);
        // Read into a fresh value, unlike tally(), which fills its target field by field.
        ChoicesAndLuck read;
        amount(object, "rounds", read.rounds);
        amount(object, "wins", read.wins);
        number(object, "bestPlayPromised", read.bestPlayPromised);
        amount(object, "decisions", read.decisions);
        amount(object, "bestDecisions", read.bestDecisions);
        number(object, "givenUp", read.givenUp);
        choiceKinds(object, "byKind", read.byKind);
        number(object, "luck", read.luck);
        number(object, "luckVariance", read.luckVariance);
        numbers(object, "luckLine", read.luckLine);
        numbers(object, "luckLineVariance", read.luckLineVariance);
        // Any failure noted so far, here or in an earlier field, leaves `into` as it was, so
        // half-read choices do not reach the record.
        if (!failed_)
            into = std::move(read);
    }

    void choiceKinds(const QJsonObject& parent, const char* key, std::array<ChoiceTally, ChoiceKind::count>& into)
    {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (!value.isArray()) {
            failed_ = true;
            return;
        }
        std::array<ChoiceTally, ChoiceKind::count> read{};
        std::array<bool, ChoiceKind::count> seen{};
        for (const QJsonValue& item : value.toArray()) {
            const QJsonObject entry = item.toObject();
            const std::optional<PlayerMove> move = moveNamed(entry.value(QLatin1String("move")).toString());
            const std::optional<std::int64_t> total = amountFromJson(entry.value(QLatin1String("handTotal")));
            // The range is tested on the 64-bit total, before it is narrowed to int below.
            // Otherwise 4294967313, which is 2^32 + 17, could pass for a hand total of 17.
            const bool known =
                move && total && *total >= ChoiceKind::lowestTotal && *total <= ChoiceKind::highestTotal;
            const std::optional<std::size_t> kind = known ? ChoiceKind{*move, int(*total)}.index() : std::nullopt;
            // An entry with no valid kind gets the index one past the end. The test below catches
            // it before seen[index] is looked up, so the order of its conditions matters.
            const std::size_t index = kind.value_or(seen.size());
            // Each kind once.
            if (!item.isObject() || index >= seen.size() || seen[index]) {
                failed_ = true;
                return;
            }
            seen[index] = true;
            // A bad count here sets the flag without leaving the loop.
            amount(entry, "made", read[index].made);
            number(entry, "givenUp", read[index].givenUp);
        }
        // This copy is made even when a count above failed; choicesAndLuck holds it back by
        // checking the flag before it hands its result on.
        into = read;
    }

private:
    bool failed_ = false;
};

// Reads the fields that formats 1 and 2 share, and does not stop at a failure, so a newer file
// still yields what can be read. The two losing streaks are the exception to the required fields:
// older files may lack them.
PlayerRecord readFields(const QJsonObject& root, FieldReader& reader)
{
    PlayerRecord record;
    reader.amount(root, "gamesStarted", record.gamesStarted);
    reader.amount(root, "gamesLost", record.gamesLost);
    const QJsonObject outcomes = reader.object(root, "outcomes");
    reader.amount(outcomes, "playerWins", record.outcomes.playerWins);
    reader.amount(outcomes, "dealerWins", record.outcomes.dealerWins);
    reader.amount(outcomes, "playerBust", record.outcomes.playerBust);
    reader.amount(outcomes, "dealerBust", record.outcomes.dealerBust);
    reader.amount(outcomes, "instantWin", record.outcomes.instantWin);
    reader.amount(root, "playerElvarun", record.playerElvarun);
    reader.amount(root, "dealerElvarun", record.dealerElvarun);
    reader.amount(root, "bestBank", record.bestBank);
    reader.amount(root, "biggestWin", record.biggestWin);
    reader.amount(root, "totalStaked", record.totalStaked);
    reader.amount(root, "net", record.net);
    reader.amount(root, "longestStreak", record.longestStreak);
    reader.amount(root, "currentStreak", record.currentStreak);
    reader.laterAmount(root, "longestLosingStreak", record.longestLosingStreak);
    reader.laterAmount(root, "currentLosingStreak", record.currentLosingStreak);
    reader.amounts(root, "currentGameBanks", record.currentGameBanks);
    reader.amounts(root, "lastGameBanks", record.lastGameBanks);
    reader.tally(root, "stood", record.stood);
    reader.tally(root, "dealt", record.dealt);
    reader.numbers(root, "luckLine", record.luckLine);
    return record;
}

// The tallies of choices and luck came with format 2. A record of format 1 carries its rounds
// on, and the new tallies count from the next round.
void readChoicesAndLuck(const QJsonObject& root, FieldReader& reader, std::int64_t formatVersion, PlayerRecord& record)
{
    // Needs the record as readFields left it, since rounds() is worked out from that. A format 1
    // record with 40 rounds gets 40 here and keeps its choice tallies empty; from format 2 on, the
    // stored number replaces this one.
    record.roundsBeforeChoices = record.rounds();
    if (formatVersion < 2)
        return;
    reader.amount(root, "roundsBeforeChoices", record.roundsBeforeChoices);
    reader.choicesAndLuck(root, "choicesAndLuck", record.choicesAndLuck);
}

}  // namespace

// Writes the current format, whatever format the record was read from. A field added here also
// needs its line in the reading functions, and one that older files lack must go through
// laterAmount or a version check, or those files become unreadable.
QByteArray encodeRecord(const PlayerRecord& record)
{
    const OutcomeCounts& outcomes = record.outcomes;
    const QJsonObject root{
        {QStringLiteral("formatVersion"), recordFormatVersion},
        {QStringLiteral("gamesStarted"), amountToJson(record.gamesStarted)},
        {QStringLiteral("gamesLost"), amountToJson(record.gamesLost)},
        {QStringLiteral("outcomes"),
         QJsonObject{{QStringLiteral("playerWins"), amountToJson(outcomes.playerWins)},
                     {QStringLiteral("dealerWins"), amountToJson(outcomes.dealerWins)},
                     {QStringLiteral("playerBust"), amountToJson(outcomes.playerBust)},
                     {QStringLiteral("dealerBust"), amountToJson(outcomes.dealerBust)},
                     {QStringLiteral("instantWin"), amountToJson(outcomes.instantWin)}}},
        {QStringLiteral("playerElvarun"), amountToJson(record.playerElvarun)},
        {QStringLiteral("dealerElvarun"), amountToJson(record.dealerElvarun)},
        {QStringLiteral("bestBank"), amountToJson(record.bestBank)},
        {QStringLiteral("biggestWin"), amountToJson(record.biggestWin)},
        {QStringLiteral("totalStaked"), amountToJson(record.totalStaked)},
        {QStringLiteral("net"), amountToJson(record.net)},
        {QStringLiteral("longestStreak"), amountToJson(record.longestStreak)},
        {QStringLiteral("currentStreak"), amountToJson(record.currentStreak)},
        {QStringLiteral("longestLosingStreak"), amountToJson(record.longestLosingStreak)},
        {QStringLiteral("currentLosingStreak"), amountToJson(record.currentLosingStreak)},
        {QStringLiteral("currentGameBanks"), amountsToJson(record.currentGameBanks)},
        {QStringLiteral("lastGameBanks"), amountsToJson(record.lastGameBanks)},
        {QStringLiteral("stood"), tallyToJson(record.stood)},
        {QStringLiteral("dealt"), tallyToJson(record.dealt)},
        {QStringLiteral("luckLine"), numbersToJson(record.luckLine)},
        {QStringLiteral("roundsBeforeChoices"), amountToJson(record.roundsBeforeChoices)},
        {QStringLiteral("choicesAndLuck"), choicesAndLuckToJson(record.choicesAndLuck)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

DecodedRecord decodeRecord(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // An empty DecodedRecord has the kind unreadable, so each `return {}` in this function reports
    // that.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QLatin1String("formatVersion"));
    const auto formatVersion = amountFromJson(version);
    // The version must be a JSON number, although amountFromJson would also take a string: "2",
    // 1.5 and 0 are all refused.
    if (!version.isDouble() || !formatVersion || *formatVersion < 1)
        return {};
    FieldReader reader;
    PlayerRecord record = readFields(root, reader);
    readChoicesAndLuck(root, reader, *formatVersion, record);
    // Comes before the look at failed(), because a later format may have dropped or changed
    // fields. Such a file is reported as newer even when some of them could not be read.
    if (*formatVersion > recordFormatVersion) {
        DecodedRecord newer{.kind = DecodedRecord::Kind::newer};
        if (isConsistent(record))
            newer.record = std::move(record);
        return newer;
    }
    // Up to the current format there is no such allowance: one failed field, or numbers that
    // contradict each other, refuses the whole file.
    if (reader.failed() || !isConsistent(record))
        return {};
    return {.kind = DecodedRecord::Kind::ok, .record = std::move(record)};
}

}  // namespace dovrinel
