#include "screens/settings_screen.h"

#include "platform/text_keys.h"
#include "providers/palette_provider.h"
#include "screens/settings_screen_common.h"
#include "screens/settings_screen_language_tile.h"
#include "screens/settings_screen_odds_tile.h"
#include "screens/settings_screen_palette_picker.h"
#include "screens/settings_screen_rules_guide.h"
#include "widgets/icons.h"
#include "widgets/look.h"
#include "widgets/painted_button.h"
#include "widgets/view_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace dovrinel {

using namespace settings_detail;

namespace {

constexpr int titleBarHeight = 56;
constexpr int listMargin = 16;

// A flat bar in the palette's darkest shade.
class TitleBar : public QWidget {
public:
    TitleBar(PaletteNotifier& palette, QWidget* parent)
        : QWidget(parent)
        , palette_(palette)
    {
        setFixedHeight(titleBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(palette_.palette().darkColor));
    }

private:
    PaletteNotifier& palette_;
};

// The gold back arrow; it points the way back in either reading direction.
class BackButton : public PaintedButton {
public:
    explicit BackButton(QWidget* parent)
        : PaintedButton(parent)
    {
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(40, 40);
    }

    bool isMirrored() const { return isRightToLeft(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHovered() || isDown() || showsKeyboardFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(isDown() ? look::goldPressWash : look::goldHoverWash));
            painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        if (isMirrored()) {
            painter.translate(width(), 0);
            painter.scale(-1, 1);
        }
        paintIcon(painter, rect(), icons::arrowBack, 24, QColor::fromRgba(look::gold));
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutDirectionChange)
            update();
        PaintedButton::changeEvent(event);
    }
};

QVBoxLayout* paddedColumn(int horizontal)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(horizontal, 0, horizontal, 0);
    column->setSpacing(0);
    return column;
}

const QString scrollBarStyle = QStringLiteral(
    "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 2px; }"
    "QScrollBar::handle:vertical { background: %1; border-radius: %4px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: %2; }"
    "QScrollBar::handle:vertical:pressed { background: %3; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(look::css(look::scrollHandle), look::css(look::scrollHandleHover), look::css(look::scrollHandlePressed),
             QString::number(look::radius::scrollHandle));

}  // namespace

SettingsScreen::SettingsScreen(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("settingsScreen"));
    buildTitleBar();
    buildScrollArea(buildList());

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(titleBar_);
    page->addWidget(scrollArea_, 1);

    addBackKeys();
    connect(&context_.state.palette(), &PaletteNotifier::paletteChanged, this, [this] {
        titleBar_->update();
        update();
    });
    connect(&context_.texts, &Texts::languageChanged, this, &SettingsScreen::refreshTexts);
    refreshTexts();

    // The screen's own choice for the focus when it opens (the router gives it): the screen
    // itself, named by its title, so that its keys answer however it was opened.
    setFocus(Qt::OtherFocusReason);
}

// The bar at the top: the way back and the screen's title.
void SettingsScreen::buildTitleBar()
{
    titleBar_ = new TitleBar(context_.state.palette(), this);
    titleBar_->setObjectName(QStringLiteral("settingsTitleBar"));
    auto* back = new BackButton(titleBar_);
    back->setObjectName(QStringLiteral("settingsBackButton"));
    backButton_ = back;
    connect(backButton_, &QAbstractButton::clicked, this, &SettingsScreen::goBack);
    title_ = new QLabel(titleBar_);
    title_->setObjectName(QStringLiteral("settingsTitle"));
    styleText(*title_, look::text::barTitle);
    title_->setAlignment(Qt::AlignCenter);
    auto* bar = new QHBoxLayout(titleBar_);
    bar->setContentsMargins(8, 0, 8, 0);
    bar->setSpacing(0);
    bar->addWidget(backButton_, 0, Qt::AlignVCenter);
    bar->addWidget(title_, 1);
    // Balances the back button so the title sits in the middle of the bar.
    bar->addSpacing(backButton_->width());
}

// The list's content, top to bottom: the palettes, the languages, the odds and the rules guide.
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
    list->addSpacing(24 - pad);

    QVBoxLayout* rest = paddedColumn(pad);
    addLanguageSection(*content, *rest);
    rest->addSpacing(24);
    addOddsSection(*content, *rest);
    rest->addSpacing(24);
    rulesGuide_ = new RulesGuide(content);
    rest->addWidget(rulesGuide_);
    list->addLayout(rest);
    list->addStretch(1);
    return content;
}

// The palettes' heading and picker; the picker reaches into the list's margin.
void SettingsScreen::addPaletteSection(QWidget& content, QVBoxLayout& list)
{
    const int pad = PalettePicker::glowPad;
    QVBoxLayout* top = paddedColumn(pad);
    paletteHeader_ = new SectionHeader(icons::palette, &content);
    paletteHeader_->setObjectName(QStringLiteral("paletteSectionHeader"));
    top->addWidget(paletteHeader_);
    list.addLayout(top);
    list.addSpacing(10 - pad);
    palettePicker_ = new PalettePicker(context_.state.palette(), &content);
    list.addWidget(palettePicker_);
}

// The languages' heading and a tile for each language.
void SettingsScreen::addLanguageSection(QWidget& content, QVBoxLayout& column)
{
    languageHeader_ = new SectionHeader(icons::globe, &content);
    languageHeader_->setObjectName(QStringLiteral("languageSectionHeader"));
    column.addWidget(languageHeader_);
    column.addSpacing(8);
    hebrewTile_ = new LanguageTile(context_.texts, QStringLiteral("HE"), QStringLiteral("he"), &content);
    hebrewTile_->setObjectName(QStringLiteral("languageTileHe"));
    column.addWidget(hebrewTile_);
    column.addSpacing(6);
    englishTile_ = new LanguageTile(context_.texts, QStringLiteral("EN"), QStringLiteral("en"), &content);
    englishTile_->setObjectName(QStringLiteral("languageTileEn"));
    column.addWidget(englishTile_);
}

// The odds' heading and the tile that shows or hides them on the table.
void SettingsScreen::addOddsSection(QWidget& content, QVBoxLayout& column)
{
    oddsHeader_ = new SectionHeader(icons::trendingUp, &content);
    oddsHeader_->setObjectName(QStringLiteral("oddsSectionHeader"));
    column.addWidget(oddsHeader_);
    column.addSpacing(8);
    oddsTile_ = new OddsTile(context_.state.odds(), &content);
    column.addWidget(oddsTile_);
}

QAbstractButton* SettingsScreen::showOddsTile() const
{
    return oddsTile_;
}

// The scrolling list around `content`, over the palette's colour.
void SettingsScreen::buildScrollArea(QWidget* content)
{
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("settingsList"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(content);
    // The palette's colour shows through the list.
    scrollArea_->setAutoFillBackground(false);
    scrollArea_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // Its height comes from its width alone: wrapped paragraphs would otherwise claim the
    // height they need at their narrowest and leave a gap under the guide.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Not a Tab stop of its own, since it shows no focus: the screen passes it the
    // scrolling keys instead (keyPressEvent).
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->verticalScrollBar()->setStyleSheet(scrollBarStyle);
    scrollArea_->verticalScrollBar()->setSingleStep(24);

    // The guide's place is known only once the list is laid out, and the paragraphs above it
    // settle their heights in steps: each step moves the list back to the guide.
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (followRulesGuide_)
            scrollToRulesGuide();
    });
    connect(scrollArea_->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { followRulesGuide_ = false; });
}

// Escape and the platform's Back key leave the screen, whichever of its controls has the focus.
void SettingsScreen::addBackKeys()
{
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back)}) {
        auto* shortcut = new QShortcut(keys, this, this, &SettingsScreen::goBack);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
}

void SettingsScreen::refreshTexts()
{
    const Texts& texts = context_.texts;
    title_->setText(texts.text(text_keys::settings));
    setAccessibleName(title_->text());
    const QString back = QCoreApplication::translate("QShortcut", "Back");
    backButton_->setAccessibleName(back);
    backButton_->setToolTip(back);
    paletteHeader_->setTitle(texts.text(text_keys::paletteSection));
    palettePicker_->refreshTexts(texts);
    languageHeader_->setTitle(texts.text(text_keys::language));
    hebrewTile_->refresh(texts.text(text_keys::langHebrew));
    englishTile_->refresh(texts.text(text_keys::langEnglish));
    oddsHeader_->setTitle(texts.text(text_keys::oddsSection));
    oddsTile_->refreshTexts(texts.text(text_keys::showOdds));
    rulesGuide_->refreshTexts(texts);
}

void SettingsScreen::showRulesGuide()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != this && !isAncestorOf(focused)))
        setFocus(Qt::OtherFocusReason);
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
    const auto action = [event] {
        if (event->matches(QKeySequence::MoveToPreviousPage))
            return QAbstractSlider::SliderPageStepSub;
        if (event->matches(QKeySequence::MoveToNextPage))
            return QAbstractSlider::SliderPageStepAdd;
        if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier)
            return QAbstractSlider::SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return QAbstractSlider::SliderNoAction;
        }
    }();
    if (action == QAbstractSlider::SliderNoAction) {
        QWidget::keyPressEvent(event);
        return;
    }
    scrollArea_->verticalScrollBar()->triggerAction(action);
    event->accept();
}

void SettingsScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(context_.state.palette().palette().primaryColor));
}

}  // namespace dovrinel
