#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace dovrinel {

// What a player can do at the table. Each command is done by one control of the game screen
// (GameScreen::control), and the keys, the focus hand-over and the tests reach the controls
// through their commands, never by a name of their own.
enum class TableCommand {
    confirmBet,
    draw,
    stop,
    elvarun,
    nextRound,
    playAgain,
    chip1,
    chip5,
    chip10,
    chip25,
    chip100,
    clearBet,
    openSettings,
};

inline constexpr std::array allTableCommands{
    TableCommand::confirmBet, TableCommand::draw,   TableCommand::stop,    TableCommand::elvarun,
    TableCommand::nextRound,  TableCommand::playAgain, TableCommand::chip1, TableCommand::chip5,
    TableCommand::chip10,     TableCommand::chip25, TableCommand::chip100, TableCommand::clearBet,
    TableCommand::openSettings,
};
static_assert(allTableCommands.size() == std::size_t(TableCommand::openSettings) + 1,
              "every command is in allTableCommands");

// A chip's command and the amount the chip adds to the stake.
struct ChipCommand {
    TableCommand command;
    std::int64_t amount;
};

// The chips from the smallest to the largest, as the bet controls show them.
inline constexpr std::array<ChipCommand, 5> chipCommands{{
    {TableCommand::chip1, 1},
    {TableCommand::chip5, 5},
    {TableCommand::chip10, 10},
    {TableCommand::chip25, 25},
    {TableCommand::chip100, 100},
}};

// The amount a chip command adds; nothing for the other commands.
constexpr std::optional<std::int64_t> chipAmountOf(TableCommand command)
{
    for (const ChipCommand& chip : chipCommands) {
        if (chip.command == command)
            return chip.amount;
    }
    return std::nullopt;
}

// The objectName of the control that does `command`, the one place it is spelled. Lists of the
// controls on screen and messages about them name the controls by it.
QString objectNameOf(TableCommand command);

}  // namespace dovrinel
