/*
 * Turns amounts, counts and chances into text for a screen reader, as digits or as Hebrew words.
 * The language is looked up once, in the constructor, and each method then picks its wording from
 * that stored answer.
 */
#include "widgets/accessibility/spoken_numbers.h"

#include "services/speech/hebrew_numbers.h"
#include "widgets/view_context.h"

namespace dovrinel {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

SpokenNumbers::SpokenNumbers(const Texts& texts)
    : inWords_(texts.currentLanguage() == QStringLiteral("he"))
{
}

QString SpokenNumbers::amount(std::int64_t amount) const
{
    if (inWords_)
        return fromUtf8(hebrew::dollarsInWords(amount));
    return QStringLiteral("$") + QString::number(amount);
}

QString SpokenNumbers::number(std::int64_t number) const
{
    return inWords_ ? fromUtf8(hebrew::numberInWords(number, hebrew::Gender::feminine)) : QString::number(number);
}

QString SpokenNumbers::percent(double chance) const
{
    // Rounded before the language is chosen, so both wordings give the same figure: 0.442 becomes
    // "44.2", and 0.5 becomes "50.0" with its decimal kept.
    const QString digits = QString::number(chance * 100.0, 'f', 1);
    if (!inWords_)
        return digits + u'%';
    return fromUtf8(hebrew::decimalInWords(digits.toStdString())) + QStringLiteral(" אחוז");
}

QString SpokenNumbers::chip(int value) const
{
    return inWords_ ? fromUtf8(hebrew::numberInWords(value, hebrew::Gender::masculine)) : QString::number(value);
}

}  // namespace dovrinel
