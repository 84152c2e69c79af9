#include "main.h"
#include "main_window.h"
#include "platform/preferences.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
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
