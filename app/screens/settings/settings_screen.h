#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace dovrinel {

struct ViewContext;

class ScreenReaderNote;

namespace list_detail {
class SectionGroup;
class SectionHeader;
}  // namespace list_detail

namespace settings_detail {
class LanguageTile;
class PalettePicker;
class RulesGuide;
class StatisticsTile;
class SwitchTile;
}  // namespace settings_detail

// The settings: the colour palette, the interface language, the odds, the sound, the illustrated rules and
// the way to the statistics, under a title bar with the way back. It follows the palette and the
// language in place.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    explicit SettingsScreen(ViewContext& context, QWidget* parent = nullptr);

    QWidget* titleBar() const { return titleBar_; }
    QLabel* titleLabel() const { return title_; }
    QAbstractButton* backButton() const { return backButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    QAbstractButton* showOddsTile() const;
    QAbstractButton* soundTile() const;
    QAbstractButton* openStatisticsTile() const;

    // Scrolls the list to the rules guide and keeps it there while the list is still being
    // laid out, until the player scrolls. Takes the focus when no control of the screen has
    // it, so the screen's keys answer at once.
    void showRulesGuide();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The list's scrolling keys, whichever control of the screen has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitleBar();
    QWidget* buildList();
    list_detail::SectionGroup* addSectionGroup(const QString& name, QWidget& content, QVBoxLayout& column);
    void addPaletteSection(QWidget& content, QVBoxLayout& list);
    void addLanguageSection(QWidget& content, QVBoxLayout& column);
    void addOddsSection(QWidget& content, QVBoxLayout& column);
    void addSoundSection(QWidget& content, QVBoxLayout& column);
    void addStatisticsSection(QWidget& content, QVBoxLayout& column);
    void buildScrollArea(QWidget* content);

    void refreshTexts();
    void goBack();
    void openStatistics();
    void scrollToRulesGuide();

    ViewContext& context_;
    QWidget* titleBar_ = nullptr;
    QLabel* title_ = nullptr;
    QAbstractButton* backButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    list_detail::SectionHeader* paletteHeader_ = nullptr;
    settings_detail::PalettePicker* palettePicker_ = nullptr;
    list_detail::SectionHeader* languageHeader_ = nullptr;
    settings_detail::LanguageTile* hebrewTile_ = nullptr;
    settings_detail::LanguageTile* englishTile_ = nullptr;
    list_detail::SectionHeader* oddsHeader_ = nullptr;
    settings_detail::SwitchTile* oddsTile_ = nullptr;
    list_detail::SectionHeader* soundHeader_ = nullptr;
    settings_detail::SwitchTile* soundTile_ = nullptr;
    settings_detail::RulesGuide* rulesGuide_ = nullptr;
    list_detail::SectionHeader* statisticsHeader_ = nullptr;
    settings_detail::StatisticsTile* statisticsTile_ = nullptr;
    list_detail::SectionGroup* languageGroup_ = nullptr;
    list_detail::SectionGroup* oddsGroup_ = nullptr;
    list_detail::SectionGroup* soundGroup_ = nullptr;
    list_detail::SectionGroup* statisticsGroup_ = nullptr;
    ScreenReaderNote* languageNote_ = nullptr;
    bool followRulesGuide_ = false;
};

}  // namespace dovrinel
