#pragma once

#include "platform/text_keys.h"

#include <QObject>
#include <QString>

#include <string_view>

class QWidget;

namespace dovrinel {

class GameNotifier;
class OddsNotifier;
class PaletteNotifier;
class RecordNotifier;
class SaveHealth;
class SoundNotifier;

// What the views are given by the shell, as the views see it. The shell's localisation
// service, state scope and router stand behind these, so screens and widgets never include
// the shell.

// The texts of the current language, looked up by key, and the switch to another language.
class Texts : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The text of a key in the current language; the key itself when it is missing.
    virtual QString text(std::string_view key) const = 0;
    virtual QString currentLanguage() const = 0;
    // `label` and its `value` as the language joins them ("Sum: 11"): one text, so a
    // translation may put the value first.
    QString labelled(const QString& label, const QString& value) const
    {
        return text(text_keys::labelValue).arg(label, value);
    }
    // Switches language; the views hear of it through languageChanged.
    virtual void changeLanguage(const QString& code) = 0;

signals:
    void languageChanged(const QString& code);
};

// The run's state holders.
class StateHolders {
public:
    virtual GameNotifier& game() = 0;
    virtual PaletteNotifier& palette() = 0;
    virtual OddsNotifier& odds() = 0;
    // The player's record across games and runs.
    virtual RecordNotifier& record() = 0;
    // The player's choice to hear the table. The sounds themselves are the shell's: no view plays one.
    virtual SoundNotifier& sound() = 0;
    // Whether the player's preferences are reaching the disk.
    virtual SaveHealth& preferencesSaving() = 0;

protected:
    ~StateHolders() = default;
};

// Moves between the screens by path ("/", "/game", "/settings").
class Navigation {
public:
    // Replaces the whole stack with the path's screen.
    virtual void go(const QString& path) = 0;
    // Stacks the path's screen on top.
    virtual void push(const QString& path) = 0;
    // Pops the top screen.
    virtual void back() = 0;
    virtual QWidget* currentScreen() const = 0;

protected:
    ~Navigation() = default;
};

struct ViewContext {
    Texts& texts;
    StateHolders& state;
    Navigation& navigation;
};

}  // namespace dovrinel
