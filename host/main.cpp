#include "main_window.h"
#include "platform/close_signals.h"
#include "platform/storage/preferences.h"
#include "shell/command_line.h"
#include "shell/main.h"
#include "shell/startup_warm_up.h"

#include <QApplication>

#include <cstdio>

namespace {

QStringList argumentList(int argc, char* argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace

int main(int argc, char* argv[])
{
    // --help, --version and mistakes are answered on the terminal, before anything
    // touches the display or starts a thread.
    const auto request = dovrinel::parseCommandLine(argumentList(argc, argv));
    if (request.action != dovrinel::CommandLineRequest::Action::run) {
        const bool error = request.action == dovrinel::CommandLineRequest::Action::error;
        std::fputs(request.text.toLocal8Bit().constData(), error ? stderr : stdout);
        return dovrinel::exitStatusFor(request);
    }

    // Font work starts on a second thread while the application connects to the display.
    dovrinel::StartupWarmUp warmUp;
    QApplication application(argc, argv);
    const auto warmingUp = warmUp.applicationReady();
    // The names come first: they decide where the preferences are kept.
    dovrinel::prepareApplication(application);
    QApplication::setQuitOnLastWindowClosed(true);

    dovrinel::SettingsPreferences preferences;
    dovrinel::MainWindow window(preferences);
    // Logging out, Ctrl+C or a closed terminal close the window as Ctrl+Q does, so what the
    // game keeps is saved on the way out.
    dovrinel::CloseSignals closeSignals;
    QObject::connect(&closeSignals, &dovrinel::CloseSignals::closeRequested, &window, &QWidget::close);
    window.show();
    return application.exec();
}
