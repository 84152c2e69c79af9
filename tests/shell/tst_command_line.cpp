/*
 * Checks how a command line decides whether the program runs, shows help, shows its version or
 * reports an error. Each case hands an argument list to parseCommandLine and looks at the request
 * that comes back: its action, its text and the exit status derived from it. The table-driven test
 * covers the choice of action, and the tests after it cover the wording of errors, help and
 * version. No state passes from one test to the next.
 */
#include "shell/application_identity.h"
#include "shell/command_line.h"

#include <QRegularExpression>
#include <QTest>

using namespace dovrinel;
using Action = CommandLineRequest::Action;

// The action column passes through Qt's metatype system, so the enum is declared to it before
// addColumn and QFETCH name it.
Q_DECLARE_METATYPE(CommandLineRequest::Action)

// Runs without an application object: the program decides before it creates one.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void decidesWhatToDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");

        // Puts the program path in front, as in argv, so the row with no arguments still passes a
        // list of one element.
        const auto row = [](const char* name, const QStringList& arguments, Action action) {
            QTest::newRow(name) << (QStringList{QStringLiteral("/usr/games/dovrinel")} + arguments) << action;
        };
        row("no arguments", {}, Action::run);
        row("help", {"--help"}, Action::help);
        row("help, short", {"-h"}, Action::help);
        row("help, single dash word", {"-help"}, Action::help);
        row("version", {"--version"}, Action::version);
        row("version, short", {"-v"}, Action::version);
        row("help wins over version", {"--version", "--help"}, Action::help);
        // Here offscreen must be taken as the value of -platform; read on its own it would be a
        // stray argument, like game.sav below.
        row("version after a Qt option", {"-platform", "offscreen", "--version"}, Action::version);

        // Qt's options stay QApplication's business, in each of the forms Qt accepts.
        row("Qt: -platform name", {"-platform", "wayland"}, Action::run);
        row("Qt: --platform name", {"--platform", "xcb"}, Action::run);
        row("Qt: -style=name", {"-style=Fusion"}, Action::run);
        row("Qt: -style name -reverse", {"-style", "Windows", "-reverse"}, Action::run);
        row("Qt: window title with a space", {"-qwindowtitle", "Two words"}, Action::run);
        row("Qt: X11 display", {"-display", ":1", "-sync"}, Action::run);
        row("Qt: platform plugin options", {"-platform", "xcb:nocompositing=1", "-platformtheme", "gtk3"},
            Action::run);

        row("unknown long option", {"--bogus"}, Action::error);
        row("unknown short option", {"-x"}, Action::error);
        row("unknown option after a good one", {"-reverse", "--fullscreen"}, Action::error);
        // The error wins although --help comes first, so the whole list has to be examined before
        // help is granted.
        row("unknown option beats help", {"--help", "--bogus"}, Action::error);
        row("Qt option without its value", {"-platform"}, Action::error);
        row("a stray argument", {"game.sav"}, Action::error);
        row("a value for a flag", {"--version=2"}, Action::error);
    }

    void decidesWhatToDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);

        const CommandLineRequest request = parseCommandLine(arguments);
        QCOMPARE(request.action, action);
        // Comparing two truth values checks both directions: an error must give a non-zero status,
        // and run, help and version must give 0.
        QCOMPARE(exitStatusFor(request) != 0, action == Action::error);
        if (action == Action::run)
            QVERIFY(request.text.isEmpty());
        else
            QVERIFY(request.text.endsWith(QLatin1Char('\n')));
    }

    void errorsNameTheArgumentAndPointToHelp_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("option") << QStringLiteral("--bogus");
        QTest::newRow("positional") << QStringLiteral("game.sav");
    }

    void errorsNameTheArgumentAndPointToHelp()
    {
        QFETCH(QString, argument);
        const CommandLineRequest request = parseCommandLine({QStringLiteral("dovrinel"), argument});
        QCOMPARE(request.action, Action::error);
        QVERIFY2(request.text.startsWith(QStringLiteral("dovrinel: ")), qPrintable(request.text));
        // Looks for the part after the last dash: --bogus gives bogus, while game.sav has no dash,
        // so lastIndexOf returns -1 and mid(0) keeps it whole.
        QVERIFY2(request.text.contains(argument.mid(argument.lastIndexOf(QLatin1Char('-')) + 1)),
                 qPrintable(request.text));
        QVERIFY(request.text.contains(QStringLiteral("dovrinel --help")));
        // Short: a line saying what is wrong and a line saying where to look.
        QCOMPARE(request.text.count(QLatin1Char('\n')), 2);
    }

    void helpNamesTheProgramAndItsOptions()
    {
        const QString text = parseCommandLine({QStringLiteral("/opt/somewhere/bin/dovrinel"), QStringLiteral("-h")}).text;
        QVERIFY2(text.startsWith(QStringLiteral("Usage: dovrinel [options]\n")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("/opt/somewhere")));
        // Qt's own parser writes this placeholder when no application object exists, as is the
        // case here.
        QVERIFY(!text.contains(QStringLiteral("<executable_name>")));
        for (const char* option : {"--help", "--version", "-platform", "dovrinel(6)"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
        // Qt's options are mentioned in one line, not listed one by one.
        QVERIFY(!text.contains(QStringLiteral("platformpluginpath")));
    }

    void versionIsTheProjectVersion()
    {
        const QString text = parseCommandLine({QStringLiteral("dovrinel"), QStringLiteral("--version")}).text;
        QCOMPARE(text, QStringLiteral("dovrinel %1\n").arg(applicationVersion()));
        // Three groups of digits and nothing else: 1.4.0 matches, 1.4 and 1.4.0-rc1 do not.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(applicationVersion()).hasMatch(),
                 qPrintable(applicationVersion()));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
