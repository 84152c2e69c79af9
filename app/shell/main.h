#pragma once

#include "shell/state_scope.h"

#include <QString>
#include <QWidget>

class QApplication;
class QStackedLayout;

namespace dovrinel {

class DovrinelApp;
class Localisation;
class Preferences;

struct RootOptions {
    // Folder of he.json / en.json; the compiled-in assets by default.
    QString translationsRoot = QStringLiteral(":/assets/translations");
    // Makes the round controller; the real one by default (tests stack the deck).
    StateScope::GameFactory gameFactory;
    // Where the player's record lives; the user's data folder by default (tests give a temporary one).
    QString recordPath{};
};

// The outermost layer of the application: the localisation scope around the state scope
// around the root view. When a translation file cannot be loaded it shows an error view
// in place of the application for the rest of the run.
class ApplicationRoot : public QWidget {
    Q_OBJECT

public:
    ApplicationRoot(Preferences& preferences, RootOptions options = {}, QWidget* parent = nullptr);
    ~ApplicationRoot() override;

    Localisation& localisation() { return *localisation_; }
    StateScope& scope() { return *scope_; }
    // The root view; null while the error view is shown.
    DovrinelApp* app() const { return app_; }
    bool showsError() const { return errorView_ != nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showError(const QString& message);

    std::unique_ptr<Localisation> localisation_;
    std::unique_ptr<StateScope> scope_;
    QStackedLayout* layout_ = nullptr;
    DovrinelApp* app_ = nullptr;
    QWidget* errorView_ = nullptr;
};

// Process-wide set-up that the host does once, before any window: the application's
// names (which also select where preferences live), version, desktop id, icon, style and theme.
void prepareApplication(QApplication& application);

// The application's entry point: starts the localisation service and builds the root
// that the host installs as its window's content.
ApplicationRoot* runApp(Preferences& preferences, QWidget* parent = nullptr, RootOptions options = {});

}  // namespace dovrinel
