/*
 * Builds the first screen and takes the player from a typed bank to a running game. The
 * constructor creates the column with the bank panel, then the gear that floats over it, and last
 * fills in the texts, which are set again at each language change. Typed text passes
 * DigitsOnlyValidator, which keeps digits only, and on a click of the start button
 * parseStartingBank decides whether they make a usable amount. Only then is the game started and
 * its route opened.
 */
#include "screens/setup/setup_screen.h"

#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "widgets/accessibility/accessible_line_edit.h"
#include "widgets/paint/gold_button.h"
#include "widgets/paint/icon_button.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrinel {

namespace {

const QString hebrewName = QStringLiteral("דאווירנעל");
// Pixels between the gear and the top and right edges of the screen.
constexpr int settingsButtonInset = 8;

// The bank field's box: a thin rounded outline, gold exactly while the field inside has the
// focus and white at 30 % otherwise.
class BankFieldFrame : public QWidget {
public:
    explicit BankFieldFrame(QWidget* parent)
        : QWidget(parent)
    {
    }

    // The field's focus events do not repaint its parent, so the frame listens for them. Until
    // this is called the outline is drawn as unfocused.
    void watchFocusOf(QWidget* field)
    {
        field_ = field;
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the field handles the event, but update() only schedules the
        // painting, so hasFocus() is settled by the time paintEvent asks. The event is passed on,
        // never swallowed.
        if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = field_ && field_->hasFocus();
        painter.setPen(QPen(QColor::fromRgba(focused ? look::gold : look::fieldOutline), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inward puts the 1-pixel pen on pixel centers and keeps it wholly inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::radius::field - 0.5,
                                look::radius::field - 0.5);
    }

private:
    QWidget* field_ = nullptr;
};

// The game's title, in gold.
QLabel* makeTitle(QWidget* parent)
{
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("setupTitle"));
    styleText(*title, look::text::title);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

// The game's name in Hebrew, the same in every language.
QLabel* makeSubtitle(QWidget* parent)
{
    auto* subtitle = new QLabel(hebrewName, parent);
    subtitle->setObjectName(QStringLiteral("setupSubtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    styleText(*subtitle, look::text::subtitle);
    return subtitle;
}

}  // namespace

// Rewrites the input in place instead of refusing it. "1a2b3" with the cursor at 4 becomes "123"
// with the cursor at 2, since two digits stood before it. Only ASCII digits count; digits of other
// scripts are dropped.
QValidator::State DigitsOnlyValidator::validate(QString& input, int& position) const
{
    QString digits;
    digits.reserve(input.size());
    int newPosition = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (i < position)
                ++newPosition;
        }
    }
    input = digits;
    position = newPosition;
    // An Invalid answer would make the line edit throw away the whole change, a paste with one
    // stray space included. Empty text, zero and huge numbers pass here too and are turned down by
    // parseStartingBank.
    return Acceptable;
}

// Gives no value for empty text, any character other than 0 to 9, zero, or a number above
// 9223372036854775807. Leading zeros are fine: "007" gives 7.
std::optional<std::int64_t> parseStartingBank(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toLongLong alone would accept a sign or spaces around the number, such as "+5" or " 5".
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong bank = text.toLongLong(&ok, 10);
    // ok is false on overflow. With no minus sign possible by now, the second test turns down only
    // zero.
    if (!ok || bank <= 0)
        return std::nullopt;
    return bank;
}

// The order matters: the panel creates the field and the start button that the tab order needs,
// and refreshTexts writes to widgets from all the build steps, the gear included.
SetupScreen::SetupScreen(ViewContext& context, QWidget* parent)
    : GradientBackground(context.state.palette(), parent)
    , context_(context)
{
    setObjectName(QStringLiteral("setupScreen"));
    title_ = makeTitle(this);
    QLabel* subtitle = makeSubtitle(this);
    QWidget* panel = buildBankPanel();
    layOutColumn(subtitle, panel);
    buildSettingsButton();

    // Reading order: the gear in the top corner, then the field and the start button.
    setTabOrder(settingsButton_, bankField_);
    setTabOrder(bankField_, startButton_);
    // Before the window is shown this only marks the field, which then gets the focus once the
    // window becomes active.
    bankField_->setFocus();

    connect(&context_.texts, &Texts::languageChanged, this, &SetupScreen::refreshTexts);
    refreshTexts();
}

// The panel under the titles: the bank's label, its field and the start button.
QWidget* SetupScreen::buildBankPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("bankPanel"));
    // The selector names the panel, so its background and rounded corners are not passed on to the
    // label, field and button inside.
    panel->setStyleSheet(QStringLiteral("#bankPanel { background: %1; border-radius: %2px; }")
                             .arg(look::css(look::panelFill))
                             .arg(look::radius::panel));
    // The column centers the panel instead of stretching it, so its width follows its contents
    // between these two limits.
    panel->setMinimumWidth(300);
    panel->setMaximumWidth(380);

    bankLabel_ = new QLabel(panel);
    bankLabel_->setObjectName(QStringLiteral("bankAmountLabel"));
    styleText(*bankLabel_, look::text::fieldLabel);
    QWidget* field = buildBankField(panel);
    startButton_ = makeGoldButton(QStringLiteral("startButton"), look::radius::button, QSize(24, 14),
                                  look::text::goldButton, panel);
    connect(startButton_, &QPushButton::clicked, this, &SetupScreen::startGame);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(look::space::xl, look::space::xl, look::space::xl, look::space::xl);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(bankLabel_);
    panelLayout->addSpacing(look::space::m);
    panelLayout->addWidget(field);
    panelLayout->addSpacing(look::space::xl);
    panelLayout->addWidget(startButton_);
    return panel;
}

// The bank field in its outline, after the "$".
QWidget* SetupScreen::buildBankField(QWidget* panel)
{
    auto* fieldFrame = new BankFieldFrame(panel);
    fieldFrame->setObjectName(QStringLiteral("bankFieldFrame"));
    auto* prefix = new QLabel(QStringLiteral("$"), fieldFrame);
    prefix->setObjectName(QStringLiteral("bankFieldPrefix"));
    styleText(*prefix, look::text::currencySign);

    // Before the field exists, so a screen reader never gets Qt's own interface for it.
    installAccessibleLineEdits();
    bankField_ = new QLineEdit(fieldFrame);
    bankField_->setObjectName(QStringLiteral("bankField"));
    // The field is the validator's parent and deletes it.
    bankField_->setValidator(new DigitsOnlyValidator(bankField_));
    // Only a request to on-screen keyboards; typed or pasted text is still filtered by the
    // validator.
    bankField_->setInputMethodHints(Qt::ImhDigitsOnly);
    bankField_->setAlignment(Qt::AlignCenter);
    bankField_->setFrame(false);
    // Digits read left to right in both languages.
    bankField_->setLayoutDirection(Qt::LeftToRight);
    bankField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    styleText(*bankField_, look::text::amountField);
    // Selected digits turn black on solid gold: readable on every palette's gradient.
    QPalette selection = bankField_->palette();
    // Only the two selection roles change in this copy; the field's other colors stay as they were
    // set above.
    selection.setColor(QPalette::Highlight, QColor::fromRgba(look::gold));
    selection.setColor(QPalette::HighlightedText, QColor::fromRgba(look::textOnGold));
    bankField_->setPalette(selection);
    fieldFrame->watchFocusOf(bankField_);
    bankField_->setText(QString::number(startingBank));

    auto* fieldRow = new QHBoxLayout(fieldFrame);
    fieldRow->setContentsMargins(look::space::ml, look::space::xs, look::space::ml, look::space::xs);
    fieldRow->setSpacing(look::space::xs);
    fieldRow->addWidget(prefix);
    // The field takes all the width the "$" leaves over.
    fieldRow->addWidget(bankField_, 1);
    return fieldFrame;
}

// The titles and the panel, one under the other in the middle of the screen.
void SetupScreen::layOutColumn(QWidget* subtitle, QWidget* panel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::space::xxl, look::space::xxl, look::space::xxl, look::space::xxl);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which holds the column in
    // the middle.
    column->addStretch(1);
    column->addWidget(title_);
    column->addSpacing(look::space::s);
    column->addWidget(subtitle);
    column->addSpacing(look::space::page);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// The gear that opens the settings, placed over the column (placeSettingsButton).
void SetupScreen::buildSettingsButton()
{
    // Not part of any layout: its position comes from placeSettingsButton at every resize.
    settingsButton_ = new IconButton(icons::gear, QColor::fromRgba(look::textMuted), 26, this);
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    connect(settingsButton_, &QAbstractButton::clicked, this,
            [this] { context_.navigation.push(QStringLiteral("/settings")); });
}

// Runs once from the constructor and then at each language change. The subtitle is left out
// because its text does not depend on the language. The bank field gets the label's words as its
// accessible name, as the label is not tied to it as a buddy.
void SetupScreen::refreshTexts()
{
    const Texts& texts = context_.texts;
    title_->setText(texts.text(text_keys::appTitle));
    bankLabel_->setText(texts.text(text_keys::bankAmount));
    startButton_->setText(texts.text(text_keys::startGame));
    // The tooltip keeps its word; a screen reader hears what the button opens: all the settings.
    settingsButton_->setToolTip(texts.text(text_keys::language));
    settingsButton_->setAccessibleName(texts.text(text_keys::settings));
    bankField_->setAccessibleName(texts.text(text_keys::bankAmount));
}

void SetupScreen::resizeEvent(QResizeEvent* event)
{
    GradientBackground::resizeEvent(event);
    placeSettingsButton();
}

// The gear stays in the top right corner whatever the reading direction.
void SetupScreen::placeSettingsButton()
{
    // On a screen 400 wide a gear 40 wide goes to x = 400 - 40 - 8 = 352.
    settingsButton_->move(width() - settingsButton_->width() - settingsButtonInset, settingsButtonInset);
    // Keeps the gear above the column's widgets, which may reach under it in a small window and
    // would take its clicks.
    settingsButton_->raise();
}

// Without a usable amount the click does nothing and the screen stays as it is.
void SetupScreen::startGame()
{
    const std::optional<std::int64_t> bank = parseStartingBank(bankField_->text());
    if (!bank)
        return;
    // The game is started before the route changes, so the game screen opens on the new bank.
    context_.state.game().startGame(*bank);
    context_.navigation.go(QStringLiteral("/game"));
}

}  // namespace dovrinel
