#include "main.h"
#include "main_window.h"
#include "platform/preferences.h"
#include "startup_warm_up.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // Font work starts on a second thread while the application connects to the display.
    dovrinel::StartupWarmUp warmUp;
    QApplication application(argc, argv);
    const auto warmingUp = warmUp.applicationReady();
    // The names come first: they decide where the preferences are kept.
    dovrinel::prepareApplication(application);
#ifdef DOVRINEL_HAS_ICON
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/dovrinel.png")));
#endif
    QApplication::setQuitOnLastWindowClosed(true);

    dovrinel::SettingsPreferences preferences;
    dovrinel::MainWindow window(preferences);
    window.show();
    return application.exec();
}
