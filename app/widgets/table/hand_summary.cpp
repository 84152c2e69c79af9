/*
 * Joins the card values in hand order with commas, then adds the total from calculateBestSum() as
 * a second labelled part; an empty hand gives a heading without values.
 */
#include "widgets/table/hand_summary.h"

#include "platform/text_keys.h"
#include "services/game_logic.h"
#include "widgets/view_context.h"

#include <QStringList>

namespace dovrinel {

QString handSummary(const Texts& texts, const QString& heading, const CardList& hand)
{
    QStringList values;
    for (const PlayingCard& card : hand)
        values.append(QString::number(card.value));
    return texts.labelled(heading, values.join(QStringLiteral(", "))) + QStringLiteral(". ")
           + texts.labelled(texts.text(text_keys::sum), QString::number(calculateBestSum(hand)));
}

}  // namespace dovrinel
