#pragma once

#include <QString>
#include <QWidget>

#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace dovrinel {

class RecordNotifier;
class ScreenReaderNote;
struct ViewContext;

namespace list_detail {
class BodyText;
class SectionHeader;
}  // namespace list_detail

namespace statistics_detail {
class BankChart;
class LuckChart;
class NoticeBox;
class ResetControl;
class RowsPanel;
struct RowsSection;
class StatPanel;
}  // namespace statistics_detail

// The player's record: first a short answer (rounds won, the net, the longest streaks and a
// verdict on the choices and the cards), then the games, the rounds and their outcomes,
// elvarun, the money with a picture of each game's bank, the streaks, the player's own
// choices, the wins taken apart into the wins to expect with the best moves, what the choices
// cost and luck (with a picture of luck round by round), and whether the cards were fair
// where the cards alone decide, under a title bar with the way back to the settings. A notice
// says when the record is not kept as usual, and the record can be cleared after a question.
// It follows the record, the palette and the language in place.
class StatisticsScreen : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsScreen(ViewContext& context, QWidget* parent = nullptr);

    QWidget* titleBar() const { return titleBar_; }
    QLabel* titleLabel() const { return title_; }
    QAbstractButton* backButton() const { return backButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    statistics_detail::NoticeBox* notice() const { return notice_; }
    statistics_detail::ResetControl* resetControl() const { return reset_; }
    statistics_detail::BankChart* bankChart() const { return bankChart_; }
    statistics_detail::LuckChart* luckChart() const { return luckChart_; }
    list_detail::BodyText* stoodSentence() const { return stoodSentence_; }
    list_detail::BodyText* luckCheckSentence() const { return luckCheck_; }
    statistics_detail::RowsPanel* summaryPanel() const { return summary_; }
    statistics_detail::RowsPanel* choicesPanel() const { return choices_; }
    statistics_detail::RowsPanel* luckTermsPanel() const { return luckTerms_; }
    list_detail::BodyText* luckNote() const { return luckNote_; }
    // The line that says the statistics were cleared, on show once they were.
    list_detail::BodyText* resetDoneLine() const { return resetDone_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The list's scrolling keys, whichever control of the screen has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitleBar();
    QWidget* buildList();
    void addSection(QVBoxLayout& column, char16_t icon, std::string_view titleKey, QWidget* panel);
    // A section of numbers, its panel built from the section's table.
    statistics_detail::RowsPanel* addRowsSection(QVBoxLayout& column, const statistics_detail::RowsSection& section);
    statistics_detail::StatPanel* buildFairnessPanel(QWidget* parent);

    void refresh();
    void refreshRows();
    void refreshFairness();
    void refreshCharts();
    void refreshNotice();
    void resetRecord();
    void goBack();

    ViewContext& context_;
    RecordNotifier& record_;
    QWidget* titleBar_ = nullptr;
    QLabel* title_ = nullptr;
    QAbstractButton* backButton_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    // The sections' headings, with the keys of their titles.
    std::vector<std::pair<list_detail::SectionHeader*, std::string_view>> headers_;
    statistics_detail::NoticeBox* notice_ = nullptr;
    // Every panel of numbers, with the table it is filled from.
    std::vector<std::pair<statistics_detail::RowsPanel*, const statistics_detail::RowsSection*>> rowsPanels_;
    statistics_detail::BankChart* bankChart_ = nullptr;
    statistics_detail::RowsPanel* choices_ = nullptr;
    statistics_detail::RowsPanel* luckTerms_ = nullptr;
    list_detail::BodyText* luckNote_ = nullptr;
    list_detail::BodyText* resetDone_ = nullptr;
    statistics_detail::StatPanel* fairness_ = nullptr;
    list_detail::BodyText* stoodSentence_ = nullptr;
    list_detail::BodyText* luckCheck_ = nullptr;
    statistics_detail::RowsPanel* summary_ = nullptr;
    statistics_detail::LuckChart* luckChart_ = nullptr;
    statistics_detail::ResetControl* reset_ = nullptr;
    ScreenReaderNote* spokenNote_ = nullptr;
    // Where a damaged record was moved aside, once this screen has told the player: the
    // notice stays while the screen is open, and is not given again.
    bool toldStartedAfresh_ = false;
    QString movedAsideTo_;
};

}  // namespace dovrinel
