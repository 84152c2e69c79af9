#pragma once

#include <QString>
#include <QStringList>

namespace dovrinel {

// What the program should do with the arguments it was started with.
struct CommandLineRequest {
    enum class Action { run, help, version, error };
    Action action = Action::run;
    // The help or version text for standard output, or the message for standard error.
    QString text;
};

// Decides from the whole argument list (the program's name first) whether to start the game
// or to answer on the terminal. Qt's own options (-platform, -style, -reverse ...) are left for
// QApplication; anything else unknown is an error. Needs no application object, so the host
// calls it before anything talks to the display.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// The exit status for a request that does not start the game.
int exitStatusFor(const CommandLineRequest& request);

}  // namespace dovrinel
