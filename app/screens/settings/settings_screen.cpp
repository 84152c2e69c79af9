#include "screens/settings/settings_screen.h"

#include "platform/text_keys.h"
#include "providers/odds/odds_provider.h"
#include "providers/palette_provider.h"
#include "providers/sound_provider.h"
#include "screens/list/list_parts.h"
#include "screens/list/list_screen_frame.h"
#include "screens/settings/language_tile.h"
#include "screens/settings/palette_picker.h"
#include "screens/settings/rules_guide.h"
#include "screens/settings/switch_tile.h"
#include "screens/settings/statistics_tile.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/accessibility/screen_reader_note.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/painted_button.h"
#include "widgets/view_context.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dovrinel {

using namespace settings_detail;

namespace {

constexpr int listMargin = 16;

QVBoxLayout* paddedColumn(int horizontal)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(horizontal, 0, horizontal, 0);
    column->setSpacing(0);
    return column;
}

// A section's heading in `column`, and the gap before the section's first tile.
list_detail::SectionHeader* addSectionHeading(char16_t icon, const QString& name, QWidget& content, QVBoxLayout& column)
{
    auto* header = new list_detail::SectionHeader(icon, &content);
    header->setObjectName(name);
    column.addWidget(header);
    column.addSpacing(look::space::s);
    return header;
}

}  // namespace

SettingsScreen::SettingsScreen(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("settingsScreen"));
    buildTitleBar();
    buildScrollArea(buildList());

    stackTitleBarOverList(*this, *titleBar_, *scrollArea_);
    addBackKeys(*this, [this] { goBack(); });
    connect(&context_.state.palette(), &PaletteNotifier::paletteChanged, this, [this] {
        titleBar_->update();
        update();
    });
    connect(&context_.texts, &Texts::languageChanged, this, &SettingsScreen::refreshTexts);
    refreshTexts();
    // A language tile is a check box: chosen, it would be heard only as checked.
    languageNote_ = new ScreenReaderNote(this);
    languageNote_->setObjectName(QStringLiteral("languageNote"));
    connect(&context_.texts, &Texts::languageChanged, this,
            [this] { languageNote_->say(context_.texts.text(text_keys::spokenLanguageChosen)); });

    // The screen's own choice for the focus when it opens (the router gives it): the screen
    // itself, named by its title, so that its keys answer however it was opened.
    setFocus(Qt::OtherFocusReason);
}

// The bar at the top: the way back and the screen's title.
void SettingsScreen::buildTitleBar()
{
    const TitleBarParts parts = makeTitleBar(context_.state.palette(), QStringLiteral("settings"), *this);
    titleBar_ = parts.bar;
    backButton_ = parts.back;
    title_ = parts.title;
    connect(backButton_, &QAbstractButton::clicked, this, &SettingsScreen::goBack);
}

// The list's content, top to bottom: the palettes, the languages, the odds, the sound, the rules guide and
// the way to the statistics.
QWidget* SettingsScreen::buildList()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("settingsContent"));
    // The picker paints its selection glow into a pad of its own, so it reaches further
    // out than the other entries; they keep the list's margin of 16.
    const int pad = PalettePicker::glowPad;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(listMargin - pad, listMargin, listMargin - pad, listMargin);
    list->setSpacing(0);
    addPaletteSection(*content, *list);
    list->addSpacing(look::space::xl - pad);

    QVBoxLayout* rest = paddedColumn(pad);
    addLanguageSection(*content, *rest);
    rest->addSpacing(look::space::xl);
    addOddsSection(*content, *rest);
    rest->addSpacing(look::space::xl);
    addSoundSection(*content, *rest);
    rest->addSpacing(look::space::xl);
    rulesGuide_ = new RulesGuide(content);
    rest->addWidget(rulesGuide_);
    // The guide ends with a gap of its own.
    addStatisticsSection(*content, *rest);
    list->addLayout(rest);
    list->addStretch(1);
    return content;
}

// A section's controls, under its heading.
list_detail::SectionGroup* SettingsScreen::addSectionGroup(const QString& name, QWidget& content, QVBoxLayout& column)
{
    auto* group = new list_detail::SectionGroup(&content);
    group->setObjectName(name);
    column.addWidget(group);
    return group;
}

// The palettes' heading and picker; the picker reaches into the list's margin.
void SettingsScreen::addPaletteSection(QWidget& content, QVBoxLayout& list)
{
    const int pad = PalettePicker::glowPad;
    QVBoxLayout* top = paddedColumn(pad);
    paletteHeader_ = new list_detail::SectionHeader(icons::palette, &content);
    paletteHeader_->setObjectName(QStringLiteral("paletteSectionHeader"));
    top->addWidget(paletteHeader_);
    list.addLayout(top);
    list.addSpacing(look::space::sm - pad);
    palettePicker_ = new PalettePicker(context_.state.palette(), &content);
    // The swatches' group, named by the section's title.
    setAccessibleRole(*palettePicker_, QAccessible::Grouping);
    list.addWidget(palettePicker_);
}

// The languages' heading and a tile for each language.
void SettingsScreen::addLanguageSection(QWidget& content, QVBoxLayout& column)
{
    languageHeader_ = addSectionHeading(icons::globe, QStringLiteral("languageSectionHeader"), content, column);
    languageGroup_ = addSectionGroup(QStringLiteral("languageGroup"), content, column);
    hebrewTile_ = new LanguageTile(context_.texts, QStringLiteral("HE"), QStringLiteral("he"), languageGroup_);
    hebrewTile_->setObjectName(QStringLiteral("languageTileHe"));
    languageGroup_->column()->addWidget(hebrewTile_);
    languageGroup_->column()->addSpacing(look::space::xs);
    englishTile_ = new LanguageTile(context_.texts, QStringLiteral("EN"), QStringLiteral("en"), languageGroup_);
    englishTile_->setObjectName(QStringLiteral("languageTileEn"));
    languageGroup_->column()->addWidget(englishTile_);
}

// The odds' heading and the tile that shows or hides them on the table.
void SettingsScreen::addOddsSection(QWidget& content, QVBoxLayout& column)
{
    oddsHeader_ = addSectionHeading(icons::trendingUp, QStringLiteral("oddsSectionHeader"), content, column);
    oddsGroup_ = addSectionGroup(QStringLiteral("oddsGroup"), content, column);
    OddsNotifier& odds = context_.state.odds();
    oddsTile_ = new SwitchTile(
        QStringLiteral("showOdds"), [&odds] { return odds.showOdds(); }, [&odds](bool on) { odds.setShowOdds(on); },
        oddsGroup_);
    oddsTile_->setObjectName(QStringLiteral("showOddsTile"));
    connect(&odds, &OddsNotifier::showOddsChanged, oddsTile_, &SwitchTile::follow);
    oddsGroup_->column()->addWidget(oddsTile_);
}

// The sound's heading and the tile that turns the table's sounds on and off.
void SettingsScreen::addSoundSection(QWidget& content, QVBoxLayout& column)
{
    soundHeader_ = addSectionHeading(icons::speaker, QStringLiteral("soundSectionHeader"), content, column);
    soundGroup_ = addSectionGroup(QStringLiteral("soundGroup"), content, column);
    SoundNotifier& sound = context_.state.sound();
    soundTile_ = new SwitchTile(
        QStringLiteral("soundOn"), [&sound] { return sound.soundOn(); }, [&sound](bool on) { sound.setSoundOn(on); },
        soundGroup_);
    soundTile_->setObjectName(QStringLiteral("soundTile"));
    connect(&sound, &SoundNotifier::soundOnChanged, soundTile_, &SwitchTile::follow);
    soundGroup_->column()->addWidget(soundTile_);
}

// The statistics' heading and the tile that opens them.
void SettingsScreen::addStatisticsSection(QWidget& content, QVBoxLayout& column)
{
    statisticsHeader_ =
        addSectionHeading(icons::barChart, QStringLiteral("statisticsSectionHeader"), content, column);
    statisticsGroup_ = addSectionGroup(QStringLiteral("statisticsGroup"), content, column);
    statisticsTile_ = new StatisticsTile(statisticsGroup_);
    connect(statisticsTile_, &QAbstractButton::clicked, this, &SettingsScreen::openStatistics);
    statisticsGroup_->column()->addWidget(statisticsTile_);
}

void SettingsScreen::openStatistics()
{
    // A second tap while the statistics are already opening must not stack them twice.
    if (context_.navigation.currentScreen() != this)
        return;
    context_.navigation.push(QStringLiteral("/statistics"));
}

QAbstractButton* SettingsScreen::openStatisticsTile() const
{
    return statisticsTile_;
}

QAbstractButton* SettingsScreen::showOddsTile() const
{
    return oddsTile_;
}

QAbstractButton* SettingsScreen::soundTile() const
{
    return soundTile_;
}

// The scrolling list around `content`, over the palette's colour.
void SettingsScreen::buildScrollArea(QWidget* content)
{
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("settingsList"));
    styleListScrollArea(*scrollArea_, *content);
    // The guide's place is known only once the list is laid out, and the paragraphs above it
    // settle their heights in steps: each step moves the list back to the guide.
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (followRulesGuide_)
            scrollToRulesGuide();
    });
    connect(scrollArea_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { followRulesGuide_ = false; });
}

void SettingsScreen::refreshTexts()
{
    const Texts& texts = context_.texts;
    title_->setText(texts.text(text_keys::settings));
    setAccessibleName(title_->text());
    nameBackButton(*backButton_);
    paletteHeader_->setTitle(texts.text(text_keys::paletteSection));
    palettePicker_->refreshTexts(texts);
    languageHeader_->setTitle(texts.text(text_keys::language));
    hebrewTile_->refresh(texts.text(text_keys::langHebrew));
    englishTile_->refresh(texts.text(text_keys::langEnglish));
    oddsHeader_->setTitle(texts.text(text_keys::oddsSection));
    oddsTile_->refreshTexts(texts.text(text_keys::showOdds));
    soundHeader_->setTitle(texts.text(text_keys::soundSection));
    soundTile_->refreshTexts(texts.text(text_keys::playSounds));
    rulesGuide_->refreshTexts(texts);
    statisticsHeader_->setTitle(texts.text(text_keys::statistics));
    statisticsTile_->refreshTexts(texts.text(text_keys::openStatistics));
    // A screen reader names each section as the focus comes into it.
    setAccessibleNameIfChanged(*palettePicker_, paletteHeader_->titleLabel()->text());
    setAccessibleNameIfChanged(*languageGroup_, languageHeader_->titleLabel()->text());
    setAccessibleNameIfChanged(*oddsGroup_, oddsHeader_->titleLabel()->text());
    setAccessibleNameIfChanged(*soundGroup_, soundHeader_->titleLabel()->text());
    setAccessibleNameIfChanged(*statisticsGroup_, statisticsHeader_->titleLabel()->text());
}

void SettingsScreen::showRulesGuide()
{
    // Reading starts at the first rule; Tab goes on through the others.
    rulesGuide_->firstCard()->setFocus(Qt::OtherFocusReason);
    followRulesGuide_ = true;
    scrollToRulesGuide();
}

void SettingsScreen::scrollToRulesGuide()
{
    const int top = rulesGuide_->mapTo(scrollArea_->widget(), QPoint(0, 0)).y();
    scrollArea_->verticalScrollBar()->setValue(top - listMargin);
}

void SettingsScreen::goBack()
{
    // A second tap while the screen is already leaving must not pop the screen below.
    if (context_.navigation.currentScreen() != this)
        return;
    context_.navigation.back();
}

void SettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (!scrollListForKey(*scrollArea_, *event))
        QWidget::keyPressEvent(event);
}

void SettingsScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(context_.state.palette().palette().primaryColor));
}

}  // namespace dovrinel
