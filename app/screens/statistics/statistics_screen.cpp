/*
 * Builds the statistics screen once and then refills it in place. The constructor makes the title
 * bar and the scrolling list, connects the keys and the notifiers, and calls refresh, which puts
 * the texts and numbers into widgets that already exist. A change of language or record runs the
 * whole refresh again, while a change of palette only repaints. Headings and number panels are
 * stored beside the key or table they are filled from, so a refresh simply loops over them. A
 * confirmed reset clears the record and leaves a line on show that says so.
 */
#include "screens/statistics/statistics_screen.h"

#include "platform/text_keys.h"
#include "providers/palette_provider.h"
#include "providers/record/record_provider.h"
#include "screens/list/list_screen_frame.h"
#include "screens/list/list_parts.h"
#include "screens/statistics/charts.h"
#include "screens/statistics/panel.h"
#include "screens/statistics/reset.h"
#include "screens/statistics/rows.h"
#include "screens/statistics/texts.h"
#include "screens/statistics/verdicts.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/accessibility/screen_reader_note.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dovrinel {

using namespace list_detail;
using namespace statistics_detail;

namespace {

constexpr int listMargin = 16;
constexpr int sectionGap = 24;
// Beyond this the lines would grow too long to read; a wide window centres the list.
constexpr int widestList = 720;

}  // namespace

StatisticsScreen::StatisticsScreen(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , record_(context.state.record())
{
    setObjectName(QStringLiteral("statisticsScreen"));
    buildTitleBar();
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("statisticsList"));
    styleListScrollArea(*scrollArea_, *buildList());

    stackTitleBarOverList(*this, *titleBar_, *scrollArea_);
    // Escape and the platform's Back key leave the screen, or take the reset's question back
    // while it is asked.
    addBackKeys(*this, [this] {
        if (reset_->isAsking())
            reset_->cancel();
        else
            goBack();
    });
    // A repaint is enough, because paintEvent reads the colour from the palette each time; no text
    // depends on it.
    connect(&context_.state.palette(), &PaletteNotifier::paletteChanged, this, [this] {
        titleBar_->update();
        update();
    });
    // The texts and the record are held by reference and not owned, so these connections name the
    // screen as receiver: Qt drops them when the screen is destroyed.
    connect(&context_.texts, &Texts::languageChanged, this, &StatisticsScreen::refresh);
    connect(&record_, &RecordNotifier::recordChanged, this, &StatisticsScreen::refresh);
    // Has to follow buildTitleBar and buildList, since refresh uses the title, the panels, the
    // charts and the reset without checking them for null.
    refresh();

    // As on the settings: the screen itself has the focus when it opens, named by its title.
    setFocus(Qt::OtherFocusReason);
}

void StatisticsScreen::buildTitleBar()
{
    const TitleBarParts parts = makeTitleBar(context_.state.palette(), QStringLiteral("statistics"), *this);
    // The parts are kept because refresh sets the title's text and names the back button in the
    // current language.
    titleBar_ = parts.bar;
    backButton_ = parts.back;
    title_ = parts.title;
    connect(backButton_, &QAbstractButton::clicked, this, &StatisticsScreen::goBack);
}

// The list, top to bottom: the notice, the numbers section by section with the pictures
// beside the numbers they draw, and the reset at the end.
QWidget* StatisticsScreen::buildList()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("statisticsContent"));
    auto* list = new QWidget(content);
    // The limit is on the inner widget and the margins are outside it, so the list reaches its
    // full 720 when the content is 720 + 2 * 16 = 752 wide. Any width beyond that is shared
    // between the two sides.
    list->setMaximumWidth(widestList);
    auto* centred = new QHBoxLayout(content);
    centred->setContentsMargins(listMargin, listMargin, listMargin, listMargin);
    centred->addWidget(list);

    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    // With no spacing of its own, the column has just the gaps added by hand, which lets a chart
    // be drawn closer to the panel above it.
    column->setSpacing(0);

    notice_ = new NoticeBox(list);
    column->addWidget(notice_);
    column->addSpacing(sectionGap);

    // The panels kept in members are there for the accessors; like the others, they are filled
    // through rowsPanels_.
    summary_ = addRowsSection(*column, summarySection);
    addRowsSection(*column, gamesSection);
    addRowsSection(*column, roundsSection);
    addRowsSection(*column, elvarunSection);

    addRowsSection(*column, moneySection);
    // addRowsSection has just closed the section with sectionGap. This spacer cancels it, so the
    // two add up to look::space::sm and the chart sits near the numbers it draws. The luck chart
    // below does the same.
    column->addSpacing(look::space::sm - sectionGap);
    bankChart_ = new BankChart(context_.state.palette(), list);
    bankChart_->setObjectName(QStringLiteral("statisticsBankChart"));
    column->addWidget(bankChart_);
    column->addSpacing(sectionGap);

    addRowsSection(*column, streaksSection);
    choices_ = addRowsSection(*column, choicesSection);
    luckTerms_ = addRowsSection(*column, luckTermsSection);
    column->addSpacing(look::space::sm - sectionGap);
    luckChart_ = new LuckChart(context_.state.palette(), list);
    luckChart_->setObjectName(QStringLiteral("statisticsLuckChart"));
    column->addWidget(luckChart_);
    // The note is a child of the chart and is handed to it, not added to this column, so it moves
    // and is destroyed with the chart.
    luckNote_ = new BodyText(look::text::chartNote, luckChart_);
    luckNote_->setObjectName(QStringLiteral("statisticsLuckNote"));
    luckChart_->setNote(luckNote_);
    column->addSpacing(sectionGap);

    fairness_ = buildFairnessPanel(list);
    addSection(*column, icons::balance, text_keys::statsFairnessSection, fairness_);
    column->addSpacing(look::space::s);

    reset_ = new ResetControl(list);
    reset_->setObjectName(QStringLiteral("statisticsReset"));
    connect(reset_, &ResetControl::resetConfirmed, this, &StatisticsScreen::resetRecord);
    // The question is taller than the tile: once the list has made room, it is brought into view.
    connect(reset_, &ResetControl::asked, this, [this] {
        // The zero timer fires once control is back in the event loop, and is dropped if the
        // screen is destroyed first. The margins keep 16 pixels free above and below the question
        // and none at the sides.
        QTimer::singleShot(0, this, [this] { scrollArea_->ensureWidgetVisible(reset_->question(), 0, listMargin); });
    });
    column->addWidget(reset_);
    resetDone_ = new BodyText(look::text::body, list);
    resetDone_->setObjectName(QStringLiteral("statisticsResetDone"));
    // The hidden state also serves as the memory of a reset: refresh translates this line only
    // when it is no longer hidden.
    resetDone_->hide();
    column->addSpacing(look::space::s);
    column->addWidget(resetDone_);
    // Takes up the spare height of a tall window, so the sections stay together at the top.
    column->addStretch(1);

    spokenNote_ = new ScreenReaderNote(this);
    return content;
}

RowsPanel* StatisticsScreen::addRowsSection(QVBoxLayout& column, const RowsSection& section)
{
    // The column was made on the list widget, so that is the parent the panel gets.
    RowsPanel* panel = makeRowsPanel(section, column.parentWidget());
    // Stores the section's address, so a section must outlive the screen. Those passed by
    // buildList are constants at namespace level.
    rowsPanels_.emplace_back(panel, &section);
    addSection(column, section.icon, section.titleKey, panel);
    return panel;
}

void StatisticsScreen::addSection(QVBoxLayout& column, char16_t icon, std::string_view titleKey, QWidget* panel)
{
    // The header takes its parent from the panel, so the panel must already have been created
    // inside the list.
    auto* header = new SectionHeader(icon, panel->parentWidget());
    // The key is kept as a view and not as a copy, so its characters must outlast the screen.
    // Keeping the key and not the text lets refresh look the title up in a new language.
    headers_.emplace_back(header, titleKey);
    column.addWidget(header);
    column.addSpacing(look::space::s);
    column.addWidget(panel);
    column.addSpacing(sectionGap);
}

// The two checks of the cards, each where the cards alone decide: the rounds the player
// stopped in, and luck against its band.
StatPanel* StatisticsScreen::buildFairnessPanel(QWidget* parent)
{
    auto* panel = new StatPanel(parent);
    panel->setObjectName(QStringLiteral("statisticsFairness"));
    stoodSentence_ = new BodyText(look::text::body, panel);
    stoodSentence_->setObjectName(QStringLiteral("fairnessWhenStood"));
    luckCheck_ = new BodyText(look::text::body, panel);
    luckCheck_->setObjectName(QStringLiteral("fairnessOfLuck"));
    auto* column = new QVBoxLayout(panel);
    const int padding = StatPanel::padding;
    column->setContentsMargins(padding, padding - look::space::xxs, padding, padding - look::space::xxs);
    column->setSpacing(look::space::s);
    column->addWidget(stoodSentence_);
    column->addWidget(luckCheck_);
    return panel;
}

void StatisticsScreen::refresh()
{
    const Texts& texts = context_.texts;
    title_->setText(texts.text(text_keys::statistics));
    // Read back from the label set just above. The screen itself holds the focus when it opens, so
    // this name is what introduces it.
    setAccessibleName(title_->text());
    nameBackButton(*backButton_);
    for (const auto& [header, key] : headers_)
        header->setTitle(texts.text(key));
    refreshRows();
    refreshFairness();
    refreshCharts();
    reset_->refreshTexts(texts.text(text_keys::statsReset), texts.text(text_keys::statsResetQuestion),
                         texts.text(text_keys::statsResetConfirm), texts.text(text_keys::statsResetCancel));
    refreshNotice();
    // isHidden tells whether the line itself was hidden. isVisible would also be false while a
    // parent is not on show, and the line would then miss a change of language.
    if (!resetDone_->isHidden())
        resetDone_->setPlainBody(texts.text(text_keys::statsResetDone));
}

void StatisticsScreen::refreshRows()
{
    for (const auto& [panel, section] : rowsPanels_)
        refreshRowsPanel(*panel, *section, context_.texts, record_.record());
}

void StatisticsScreen::refreshFairness()
{
    const Texts& texts = context_.texts;
    const PlayerRecord& record = record_.record();
    // The qualification is needed: the class has accessors named stoodSentence and
    // luckCheckSentence, and an unqualified name would find those instead of the free functions.
    const StatLine stood = statistics_detail::stoodSentence(texts, record.stood);
    const StatLine luck = statistics_detail::luckCheckSentence(texts, record.choicesAndLuck);
    stoodSentence_->setPlainBody(stood.shown);
    stoodSentence_->setAccessibleName(stood.spoken);
    luckCheck_->setPlainBody(luck.shown);
    luckCheck_->setAccessibleName(luck.spoken);
    // The panel speaks both sentences as one text, in the order they stand on screen.
    fairness_->setSpoken(texts.text(text_keys::statsFairnessSection), stood.spoken + u' ' + luck.spoken);
}

void StatisticsScreen::refreshCharts()
{
    const Texts& texts = context_.texts;
    const PlayerRecord& record = record_.record();
    const QString none = texts.text(text_keys::statsNonePlayed);
    const AxisUnits units{texts.text(text_keys::statsAxisRounds), texts.text(text_keys::statsAxisWins)};

    bankChart_->setTitles(texts.text(text_keys::statsBankChart), none);
    // Only the axis of rounds is given a unit; the other is left empty.
    bankChart_->setUnits({units.rounds, QString()});
    std::vector<BankChart::Game> games;
    // The pairs hold pointers so that building the list does not copy the histories. Both games
    // are passed on even when one has no banks; bankLine then gives an empty line.
    for (const auto& [key, banks] : {std::pair{text_keys::statsThisGame, &record.currentGameBanks},
                                     std::pair{text_keys::statsLastGame, &record.lastGameBanks}})
        games.push_back({texts.text(key), *banks, bankLine(texts, *banks).shown});
    bankChart_->setGames(std::move(games));
    // Must follow setTitles, because the spoken name is read back from the chart.
    bankChart_->setSpoken(bankChart_->title(), bankSummary(texts, record.currentGameBanks, record.lastGameBanks));

    const ChoicesAndLuck& choices = record.choicesAndLuck;
    luckChart_->setTitles(texts.text(text_keys::statsLuckChart), none);
    luckChart_->setUnits(units);
    // Made signed before the subtraction below, which would otherwise mix signed and unsigned
    // numbers.
    const auto drawn = static_cast<std::int64_t>(choices.luckLine.size());
    // The last argument is how many rounds lie before the line. With 100 rounds before the choices
    // were counted, 250 counted since and 200 points on the line, it is 100 + 250 - 200 = 150.
    luckChart_->setLuck(choices.luckLine, choices.luckLineVariance,
                        record.roundsBeforeChoices + choices.rounds - drawn);
    luckNote_->setPlainBody(texts.text(text_keys::statsLuckNote));
    luckNote_->setVisible(!choices.luckLine.empty());
    QString luck = luckSummary(texts, choices);
    // Added on the same condition that shows the note, so what is heard matches what is seen.
    if (!choices.luckLine.empty())
        luck += u' ' + luckNote_->plainBody();
    luckChart_->setSpoken(luckChart_->title(), luck);
}

void StatisticsScreen::refreshNotice()
{
    const Texts& texts = context_.texts;
    const RecordKeeping keeping = record_.keeping();
    // True for one call at most: the flag set below stays set for the life of the screen.
    const bool firstTelling = keeping == RecordKeeping::startedAfresh && !toldStartedAfresh_;
    if (firstTelling) {
        toldStartedAfresh_ = true;
        // Copied before the acknowledgement at the end, after which the record no longer keeps it.
        movedAsideTo_ = record_.movedAsideTo();
    }

    StatLine line;
    // Tests the remembered flag and not the present keeping, so the notice survives the
    // acknowledgement. It also takes precedence over the other notices while the screen is open.
    if (toldStartedAfresh_) {
        line = movedAsideNotice(texts, movedAsideTo_);
    } else if (keeping == RecordKeeping::newerFormat) {
        line.shown = line.spoken = texts.text(text_keys::statsNewerFormat);
    } else if (keeping == RecordKeeping::notSaved) {
        line.shown = line.spoken = texts.text(text_keys::statsNotSaved);
    } else if (keeping == RecordKeeping::saveFailed) {
        line.shown = line.spoken = texts.text(text_keys::statsSaveFailed);
    }
    notice_->setText(line.shown, line.spoken);
    // In any other state of the record the line is still empty, and the box is hidden.
    notice_->setVisible(!line.shown.isEmpty());

    // Told once: the record forgets it, and this screen keeps it while it is open.
    if (firstTelling)
        record_.acknowledgeStartAfresh();
}

void StatisticsScreen::resetRecord()
{
    record_.reset();
    // Said, and left on show under the tile while the screen is open.
    resetDone_->setPlainBody(context_.texts.text(text_keys::statsResetDone));
    // The text has to be set by this point, as refresh passes over the line while it is hidden.
    resetDone_->show();
    spokenNote_->say(resetDone_->plainBody());
}

void StatisticsScreen::goBack()
{
    // A second tap while the screen is already leaving must not pop the screen below.
    if (context_.navigation.currentScreen() != this)
        return;
    context_.navigation.back();
}

void StatisticsScreen::keyPressEvent(QKeyEvent* event)
{
    // Keys that do not scroll the list go to the base class, which ignores them so that they can
    // travel on to the parent.
    if (!scrollListForKey(*scrollArea_, *event))
        QWidget::keyPressEvent(event);
}

void StatisticsScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is a packed value with its alpha included; fromRgb would ignore the alpha.
    painter.fillRect(rect(), QColor::fromRgba(context_.state.palette().palette().primaryColor));
}

}  // namespace dovrinel
