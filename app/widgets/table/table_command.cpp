/*
 * Gives each table command the object name of its control. Most names are fixed strings, while
 * chip names are built from the amounts in chipCommands, so the two stay in step.
 */
#include "widgets/table/table_command.h"

namespace dovrinel {

QString objectNameOf(TableCommand command)
{
    switch (command) {
    case TableCommand::confirmBet:
        return QStringLiteral("confirmBetButton");
    case TableCommand::draw:
        return QStringLiteral("drawButton");
    case TableCommand::stop:
        return QStringLiteral("stopButton");
    case TableCommand::elvarun:
        return QStringLiteral("elvarunButton");
    case TableCommand::nextRound:
        return QStringLiteral("nextRoundButton");
    case TableCommand::playAgain:
        return QStringLiteral("playAgainButton");
    case TableCommand::chip1:
    case TableCommand::chip5:
    case TableCommand::chip10:
    case TableCommand::chip25:
    case TableCommand::chip100:
        // Dereferencing is sound because all five chip cases have an entry in chipCommands; chip25
        // yields "chip25".
        return QStringLiteral("chip%1").arg(*chipAmountOf(command));
    case TableCommand::clearBet:
        return QStringLiteral("clearBetButton");
    case TableCommand::openSettings:
        return QStringLiteral("settingsButton");
    }
    return {};
}

}  // namespace dovrinel
