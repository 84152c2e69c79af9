/*
 * Turns the argument list into a request to run, to show a text or to report an error, and leaves
 * the printing and exiting to the caller. Every accepted option is registered with the parser
 * first, Qt's own among them but hidden from the help. The result is then checked in a fixed
 * order: parse errors, help, version, and last any stray argument.
 */
#include "shell/command_line.h"

#include "shell/application_identity.h"

#include <QCommandLineParser>

namespace dovrinel {

namespace {

const QString programName = QStringLiteral("dovrinel");

// Options that QGuiApplication, QApplication and the X11 platform plugin take for themselves.
// They are accepted here unchanged and hidden from --help.
const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),        QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),  QStringLiteral("session"),            QStringLiteral("style"),
    QStringLiteral("stylesheet"),    QStringLiteral("display"),            QStringLiteral("geometry"),
    QStringLiteral("title"),         QStringLiteral("icon"),               QStringLiteral("name"),
    QStringLiteral("visual"),        QStringLiteral("qmljsdebugger"),
};
// These take no value, so a word that follows one of them counts as a positional argument.
const QStringList qtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
    QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
};

QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

QString helpText(const QCommandLineParser& parser)
{
    // The parser names the running executable in its first line; the program is always
    // "dovrinel" to the user, whatever path it was started from.
    QString options = parser.helpText();
    // Cuts through the first line break. If there were none, indexOf would give -1 and nothing
    // would be removed.
    options.remove(0, options.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: %1 [options]\n").arg(programName) + options
        + QStringLiteral("\nQt's own options, such as -platform <name>, -style <style> and -reverse, are\n"
                         "accepted as well. See dovrinel(6) for the keys.\n");
}

}  // namespace

CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dovrinel: a twenty-one card game against a computer dealer."));
    // Qt's options are single-dash words ("-platform"), so single-dash words are long options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    // Naming a value makes the parser consume the next argument too, so in "-platform offscreen"
    // the second word is not taken for a stray one.
    for (const QString& name : qtOptionsWithValue)
        parser.addOption(hidden(QCommandLineOption(name, QString(), QStringLiteral("value"))));
    for (const QString& name : qtFlags)
        parser.addOption(hidden(QCommandLineOption(name)));

    // parse() only reports failure, where process() would print and exit by itself. Both texts go
    // into the message through one arg() call, so a "%1" within the error text is not replaced in
    // its turn.
    if (!parser.parse(arguments))
        return {CommandLineRequest::Action::error,
                QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                    .arg(programName, parser.errorText())};
    // Help is tested before version, so it wins when both are given, and either one is answered
    // even with a stray argument beside it.
    if (parser.isSet(help))
        return {CommandLineRequest::Action::help, helpText(parser)};
    if (parser.isSet(version))
        return {CommandLineRequest::Action::version,
                QStringLiteral("%1 %2\n").arg(programName, applicationVersion())};
    // The parser accepts positional arguments without complaint, so they are refused here, naming
    // the first.
    if (!parser.positionalArguments().isEmpty())
        return {CommandLineRequest::Action::error,
                QStringLiteral("%1: unexpected argument '%2'\nTry '%1 --help' for more information.\n")
                    .arg(programName, parser.positionalArguments().constFirst())};
    return {};
}

// 2 is the customary status for wrong usage; help and version count as success.
int exitStatusFor(const CommandLineRequest& request)
{
    return request.action == CommandLineRequest::Action::error ? 2 : 0;
}

}  // namespace dovrinel
