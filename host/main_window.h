#pragma once

#include <QMainWindow>

namespace dovrinel {

class Preferences;

// The program's one window; its content is the application's root view.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Preferences& preferences, QWidget* parent = nullptr);
};

}  // namespace dovrinel
