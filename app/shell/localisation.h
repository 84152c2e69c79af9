#pragma once

#include "widgets/view_context.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

class QTranslator;

namespace dovrinel {

class Preferences;

// Reads the per-language translation files, looks texts up by key, switches the
// language and remembers the choice under "locale". Hebrew is laid out right to left.
class Localisation final : public Texts {
    Q_OBJECT

public:
    enum class Status { loading, ready, failed };

    // `translationsRoot` is the folder holding he.json and en.json (the compiled-in
    // assets by default; tests point it at folders with missing or broken files).
    explicit Localisation(Preferences& preferences,
                          QString translationsRoot = QStringLiteral(":/assets/translations"),
                          QObject* parent = nullptr);
    ~Localisation() override;

    // "he", "en": the supported languages, in matching order.
    static QStringList supportedLanguages();
    static QString startLanguage() { return QStringLiteral("he"); }
    static QString fallbackLanguage() { return QStringLiteral("en"); }

    // The supported language that a stored tag selects ("iw" and "he_IL" give "he",
    // "en_US" gives "en", anything else, "HE" and "he-IL" among them, "en").
    static QString languageForStoredTag(const QString& tag);

    // Chooses the current language from the stored "locale" (Hebrew when none).
    void start();

    // Loads the texts of the current language. On failure the service is failed for
    // the rest of the run and loadFailed carries the message.
    void loadTexts();

    Status status() const { return status_; }
    QString errorMessage() const { return errorMessage_; }
    QString currentLanguage() const override { return currentLanguage_; }
    Qt::LayoutDirection layoutDirection() const;

    // The text of a key in the current language; the key itself when it is missing.
    QString text(std::string_view key) const override;

    // Switches language: loads its texts, applies its direction, tells the views and
    // stores the choice. A change to the current language does nothing at all.
    void changeLanguage(const QString& code) override;

signals:
    void loadFailed(const QString& message);

private:
    // Sets the application's layout direction, default locale and Qt's own translations
    // for the current language.
    void applyToApplication();

    Preferences& preferences_;
    QString translationsRoot_;
    QString currentLanguage_;
    Status status_ = Status::loading;
    QString errorMessage_;
    QHash<QString, QString> texts_;
    std::unique_ptr<QTranslator> qtTranslator_;
};

}  // namespace dovrinel
