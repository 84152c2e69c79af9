/*
 * Builds the rules guide as a column of cards whose pictures are made once and whose texts are
 * filled in later. While building, each looked-up text leaves a small function in refreshers_ that
 * holds its widget and key. refreshTexts() runs all of these and only then lets each card gather
 * its spoken description from the widgets, so the description matches the language on show. The
 * constructor looks up no texts itself, so refreshTexts() has to run once before the guide can be
 * read, and again after each change of language.
 */
#include "screens/settings/rules_guide.h"

#include "platform/text_keys.h"
#include "screens/settings/illustrations.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/view_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

namespace dovrinel::settings_detail {

namespace {

constexpr int cardBottomMargin = 12;

// One row of cards for each pair, in the game's own order, 8 apart; `resultOf` writes what
// follows the cards.
template <std::size_t count, typename ResultOf>
void addPairRows(RuleCard* card, const std::array<CardPair, count>& pairs, ResultOf resultOf)
{
    // Space goes before each row but the first, so the list adds no gap of its own at either end.
    bool first = true;
    for (const CardPair pair : pairs) {
        if (!first)
            card->body()->addSpacing(look::space::s);
        first = false;
        card->body()->addWidget(new ComboRow({pair.first, pair.second}, resultOf(pair), card));
    }
}

// What a screen reader hears of a card's pieces, in the order they are laid out: a piece's own
// name (a text, a picture of a card, a formula), or else what the pieces inside it say.
void collectSpoken(const QLayout& layout, QStringList& spoken);

void collectSpoken(const QWidget& piece, QStringList& spoken)
{
    // In Qt a widget is not hidden merely because its parent is not on show yet, so the texts can
    // be gathered before the guide first appears. Only pieces hidden themselves are left out.
    if (piece.isHidden())
        return;
    QString name;
    if (const auto* text = qobject_cast<const list_detail::BodyText*>(&piece))
        name = text->plainBody();
    else if (const auto* label = qobject_cast<const QLabel*>(&piece))
        name = label->text();
    else if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&piece)))
        name = accessible->text(QAccessible::Name);
    name = name.trimmed();
    if (!name.isEmpty()) {
        const QChar last = name.back();
        // A full stop is added unless the piece already ends a sentence, so the reader pauses
        // between pieces: "= 21" is said as "= 21." and "Note:" stays as it is.
        spoken << (last == u'.' || last == u':' || last == u'!' || last == u'?' ? name : name + u'.');
        // A piece with a name speaks for everything inside it; going further in would say its
        // parts a second time.
        return;
    }
    // Reached by pieces with no name of their own, such as a plain row that only holds other
    // widgets.
    if (const QLayout* inner = piece.layout())
        collectSpoken(*inner, spoken);
}

void collectSpoken(const QLayout& layout, QStringList& spoken)
{
    // Spacings and stretches are layout items too, but have neither a widget nor a layout, so they
    // fall through both tests.
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (const QWidget* piece = item->widget())
            collectSpoken(*piece, spoken);
        else if (const QLayout* inner = item->layout())
            collectSpoken(*inner, spoken);
    }
}

// A row of its own whose pieces stand together in the middle of the line.
QHBoxLayout* centredRow(QWidget* row)
{
    // Only the leading stretch is added here. The caller adds its pieces and then a stretch of its
    // own; without that second one the pieces would sit at the end of the row.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    return layout;
}

}  // namespace

// Sets up an icon and title over an empty body layout, which the guide's build methods fill
// afterwards. The title and the spoken texts stay empty until the guide is refreshed.
RuleCard::RuleCard(char16_t icon, QWidget* parent)
    : list_detail::RoundedBox(QColor::fromRgba(look::panelFill), QColor::fromRgba(look::panelBorder), 1, look::radius::infoCard,
                 parent)
{
    auto* glyph = new IconView(icon, 18, QColor::fromRgba(look::gold), this);
    glyph->setObjectName(QStringLiteral("ruleIcon"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("ruleTitle"));
    styleText(*title_, look::text::cardTitle);
    title_->setWordWrap(true);
    // Qt mirrors a label's AlignLeft in a right-to-left layout, so the title starts at the reading
    // side in either direction.
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    // Aligned to the top so that the icon stays beside the first line when the title wraps.
    heading->addWidget(glyph, 0, Qt::AlignTop);
    heading->addSpacing(look::space::s);
    heading->addWidget(title_, 1);

    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::space::l, look::space::l, look::space::l, look::space::l);
    column->setSpacing(0);
    column->addLayout(heading);
    column->addSpacing(look::space::sm);
    column->addLayout(body_);

    setFocusPolicy(Qt::TabFocus);
    // A group whose description holds the card's texts, so they are said once, as the focus
    // comes to the card, and not again from the labels inside it.
    setAccessibleLeaf(*this, QAccessible::Grouping);
}

// Reads the texts back from the widgets, so it has to run after they have been set. The title
// becomes the name, and the body's pieces, joined by spaces, become the description.
void RuleCard::updateSpoken()
{
    QStringList spoken;
    collectSpoken(*body_, spoken);
    setAccessibleNameIfChanged(*this, title_->text());
    setAccessibleDescriptionIfChanged(*this, spoken.join(u' '));
}

void RuleCard::paintEvent(QPaintEvent* event)
{
    // The box is painted first because the ring lies inside its edge and would otherwise be
    // covered by the fill.
    list_detail::RoundedBox::paintEvent(event);
    if (!ring_.showsRing(*this))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring's path lies inside the card by the gap plus half the line's width. Its corner
    // radius is reduced by the same inset, so its curve runs parallel to the card's.
    const qreal inset = look::ring::aroundGap + look::ring::around.width / 2;
    paintFocusRing(painter, {QRectF(rect()).adjusted(inset, inset, -inset, -inset), look::radius::infoCard - inset},
                   look::ring::around);
}

void RuleCard::focusInEvent(QFocusEvent* event)
{
    // The ring's rule learns of the focus before the repaint is asked for, since paintEvent()
    // decides by it.
    ring_.focusIn();
    update();
    list_detail::RoundedBox::focusInEvent(event);
}

void RuleCard::focusOutEvent(QFocusEvent* event)
{
    ring_.focusOut();
    update();
    list_detail::RoundedBox::focusOutEvent(event);
}

RulesGuide::RulesGuide(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rulesGuide"));
    // Named by its heading: a screen reader says it as the focus comes into the guide.
    setAccessibleRole(*this, QAccessible::Grouping);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    auto* header = new list_detail::SectionHeader(icons::openBook, this);
    header->setObjectName(QStringLiteral("rulesHeader"));
    column_->addWidget(header);
    column_->addSpacing(look::space::m);
    // The function holds plain pointers to the guide and its header. The header is a child of the
    // guide and refreshers_ is its member, so neither is used after the guide is gone. The title
    // is set first because the guide's spoken name is read back from it.
    refreshers_.push_back([this, header](const Texts& texts) {
        header->setTitle(texts.text(text_keys::rulesTitle));
        setAccessibleNameIfChanged(*this, header->titleLabel()->text());
    });

    // The order of these calls is the order of the cards on screen and in cards_. The goal card
    // has to stay first, as firstCard() returns the front of that list. Tab follows the same
    // order, since Qt by default moves the focus in the order widgets are created.
    buildGoal();
    buildCards();
    buildCard12();
    buildInstantWin();
    buildFrame();
    buildElvarun();
    buildRoundEnd();
    buildDealerExit();
    buildExample();
    // Comes on top of the margin that addCard() leaves below the last card as well.
    column_->addSpacing(look::space::xxl);
}

void RulesGuide::refreshTexts(const Texts& texts)
{
    // All texts are set before any card gathers its description. In a single loop a card could
    // pick up texts of the language before.
    for (const Refresh& refresh : refreshers_)
        refresh(texts);
    for (RuleCard* card : cards_)
        card->updateSpoken();
}

// Adds an empty card with its margin to the column and registers it for both passes of
// refreshTexts(). The stored function copies only the view of the key, so the key's characters
// must outlive the guide.
RuleCard* RulesGuide::addCard(const char* name, char16_t icon, std::string_view titleKey)
{
    auto* card = new RuleCard(icon, this);
    card->setObjectName(QStringLiteral("ruleCard_") + QLatin1String(name));
    column_->addWidget(card);
    column_->addSpacing(cardBottomMargin);
    refreshers_.push_back([card, titleKey](const Texts& texts) { card->titleLabel()->setText(texts.text(titleKey)); });
    cards_.push_back(card);
    return card;
}

// Adds a text to the end of the card's body and no space around it; the callers put the gaps
// between pieces themselves. As in addCard(), the key is kept as a view. Names such as "ruleBody"
// occur in several cards, so a search by name has to start from the card.
list_detail::BodyText* RulesGuide::addText(RuleCard* card, const char* name, std::string_view key, const look::TextStyle& style)
{
    auto* text = new list_detail::BodyText(style, card);
    text->setObjectName(QLatin1String(name));
    card->body()->addWidget(text);
    refreshers_.push_back([text, key](const Texts& texts) { text->setPlainBody(texts.text(key)); });
    return text;
}

void RulesGuide::buildGoal()
{
    RuleCard* card = addCard("goal", icons::finishFlag, text_keys::rulesGoalTitle);
    addText(card, "ruleBody", text_keys::rulesGoalBody, look::text::body);
    card->body()->addSpacing(look::space::s);
    addText(card, "goalBettingText", text_keys::rulesGoalBetting, look::text::body);
}

void RulesGuide::buildCards()
{
    RuleCard* card = addCard("cards", icons::stackedCards, text_keys::rulesCardsTitle);
    addText(card, "ruleBody", text_keys::rulesCardsBody, look::text::body);
    card->body()->addSpacing(look::space::m);

    // The pictures and the label share a row widget, which has no text of its own. For the spoken
    // description collectSpoken() therefore goes into its layout and takes the pieces one by one.
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("frameCardsRow"));
    QHBoxLayout* layout = centredRow(row);
    layout->addWidget(new IlluCard(2, row), 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::s);
    layout->addWidget(new IlluCard(11, row), 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::l);
    // Points back at the two cards in either reading direction.
    auto* arrow = new IconView(icons::arrowBack, 14, QColor::fromRgba(look::gold), row);
    arrow->setObjectName(QStringLiteral("frameCardsArrow"));
    arrow->setMirroredInRightToLeft(true);
    layout->addWidget(arrow, 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::xxs);
    auto* label = new QLabel(row);
    label->setObjectName(QStringLiteral("frameCardsLabel"));
    styleText(*label, look::text::asideBody);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    // The closing stretch that centredRow() leaves to its caller.
    layout->addStretch(1);
    card->body()->addWidget(row);
    refreshers_.push_back([label](const Texts& texts) { label->setText(texts.text(text_keys::rulesFrameCardsLabel)); });
}

void RulesGuide::buildCard12()
{
    RuleCard* card = addCard("card12", icons::sparkles, text_keys::rulesCard12Title);
    addText(card, "ruleBody", text_keys::rulesCard12Body, look::text::body);
    card->body()->addSpacing(look::space::m);

    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("card12Row"));
    QHBoxLayout* layout = centredRow(row);
    layout->addWidget(new IlluCard(12, row), 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::m);
    // Starts empty because the values are a looked-up text; the function registered below fills
    // them in at each refresh.
    auto* values = new FormulaLabel(QString(), look::text::formulaValues, row);
    values->setObjectName(QStringLiteral("card12Values"));
    layout->addWidget(values, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    card->body()->addWidget(row);
    refreshers_.push_back(
        [values](const Texts& texts) { values->setText(texts.text(text_keys::rulesCard12Values)); });
}

void RulesGuide::buildInstantWin()
{
    RuleCard* card = addCard("instantWin", icons::star, text_keys::rulesInstantWinTitle);
    addText(card, "ruleBody", text_keys::rulesInstantWinBody, look::text::body);
    card->body()->addSpacing(look::space::ml);
    addText(card, "instantCombosText", text_keys::rulesInstantCombosBody, look::text::stressedBody);
    card->body()->addSpacing(look::space::sm);

    addPairRows(card, twentyOnePairs, [](CardPair pair) {
        QString result = QStringLiteral("= 21");
        // A 12 first that does not count 12 says what it counts.
        const int firstCounts = targetTotal - pair.second;
        // The first card counts whatever the second leaves of the total. With a total of 21, a 12
        // before a 10 counts 11 and the row ends in "= 21  (12→11)"; before a 9 it counts 12 and
        // gets no note. A 12 in second place gets none either.
        if (pair.first == flexibleValue && firstCounts != flexibleValue)
            result += QStringLiteral("  (%1%2%3)").arg(flexibleValue).arg(QChar(0x2192)).arg(firstCounts);
        return result;
    });
}

void RulesGuide::buildFrame()
{
    RuleCard* card = addCard("frame", icons::squareFrame, text_keys::rulesFrameTitle);
    addText(card, "ruleBody", text_keys::rulesFrameBody, look::text::body);
    card->body()->addSpacing(look::space::sm);
    // The ending is the same for each pair, so the pair handed over is not looked at.
    addPairRows(card, framePairs, [](CardPair) { return QStringLiteral("= 21"); });
}

void RulesGuide::buildElvarun()
{
    RuleCard* card = addCard("elvarun", icons::bolt, text_keys::rulesElvarunTitle);
    addText(card, "elvarunSubtitle", text_keys::rulesElvarunSubtitle, look::text::asideBody);
    card->body()->addSpacing(look::space::s);
    addText(card, "ruleBody", text_keys::rulesElvarunBody, look::text::body);
    card->body()->addSpacing(look::space::ml);

    // Laid out as a small equation: a sum of 11, a plus, a crossed-out 11, then an arrow to a card
    // marked with a question mark. Only the word on the badge depends on the language, so it alone
    // needs a refresher.
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("elvarunRow"));
    QHBoxLayout* layout = centredRow(row);
    auto* badge = new GuideSumBadge(11, row);
    badge->setObjectName(QStringLiteral("elvarunSumBadge"));
    layout->addWidget(badge, 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::s);
    auto* plus = new IconView(icons::plus, 18, QColor::fromRgba(look::textCaption), row);
    plus->setObjectName(QStringLiteral("elvarunPlus"));
    layout->addWidget(plus, 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::s);
    auto* crossed = new CrossedCard(11, row);
    crossed->setObjectName(QStringLiteral("elvarunCrossedCard"));
    layout->addWidget(crossed, 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::s);
    // Points on to the card that comes instead, in either reading direction.
    auto* arrow = new IconView(icons::arrowForward, 18, QColor::fromRgba(look::gold), row);
    arrow->setObjectName(QStringLiteral("elvarunArrow"));
    arrow->setMirroredInRightToLeft(true);
    layout->addWidget(arrow, 0, Qt::AlignVCenter);
    layout->addSpacing(look::space::s);
    // Takes a text where the other picture cards here take a number, as this card's value is left
    // open.
    auto* next = new IlluCard(QStringLiteral("?"), row);
    next->setObjectName(QStringLiteral("elvarunQuestionCard"));
    layout->addWidget(next, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    card->body()->addWidget(row);
    refreshers_.push_back([badge](const Texts& texts) { badge->setSumWord(texts.text(text_keys::sum)); });
}

void RulesGuide::buildRoundEnd()
{
    RuleCard* card = addCard("roundEnd", icons::flag, text_keys::rulesRoundEndTitle);
    addText(card, "ruleBody", text_keys::rulesRoundEndBody, look::text::body);
    card->body()->addSpacing(look::space::s);
    addText(card, "roundWinText", text_keys::rulesRoundWin, look::text::winBody);
    card->body()->addSpacing(look::space::xxs);
    addText(card, "roundLoseText", text_keys::rulesRoundLose, look::text::loseBody);
    card->body()->addSpacing(look::space::xxs);
    // Shares the losing style with the line above it; only the winning line has a style of its
    // own.
    addText(card, "round21Text", text_keys::rulesRound21, look::text::loseBody);
}

void RulesGuide::buildDealerExit()
{
    RuleCard* card = addCard("dealerExit", icons::die, text_keys::rulesDealerExitTitle);
    addText(card, "ruleBody", text_keys::rulesDealerExitBody, look::text::body);
}

void RulesGuide::buildExample()
{
    RuleCard* card = addCard("example", icons::noteWithPencil, text_keys::rulesExampleTitle);
    // The total is passed next to the cards and not worked out here, so the two have to be changed
    // together: 10 + 1 + 8 = 19 here, and 8 + 2 + 10 = 20 in the row below.
    auto* nineteen = new ExampleRow({10, 1, 8}, 19, card);
    nineteen->setObjectName(QStringLiteral("exampleRow19"));
    card->body()->addWidget(nineteen);
    card->body()->addSpacing(look::space::l);
    auto* twenty = new ExampleRow({8, 2, 10}, 20, card);
    twenty->setObjectName(QStringLiteral("exampleRow20"));
    card->body()->addWidget(twenty);
    card->body()->addSpacing(look::space::l);
    // The key that finds the best move, after the hands that show what a good move is.
    addText(card, "bestMoveKeyText", text_keys::rulesBestMoveKey, look::text::body);
    card->body()->addSpacing(look::space::s);
    addText(card, "statusKeyText", text_keys::rulesStatusKey, look::text::body);
    card->body()->addSpacing(look::space::s);
    addText(card, "soundKeyText", text_keys::rulesSoundKey, look::text::body);
    card->body()->addSpacing(look::space::s);
    addText(card, "outcomeKeyText", text_keys::rulesOutcomeKey, look::text::body);
    // The rows' cards and totals are fixed. Their captions are looked-up texts, and one function
    // sets both.
    refreshers_.push_back([nineteen, twenty](const Texts& texts) {
        nineteen->setCaption(texts.text(text_keys::rulesExample19));
        twenty->setCaption(texts.text(text_keys::rulesExample20));
    });
}

}  // namespace dovrinel::settings_detail
