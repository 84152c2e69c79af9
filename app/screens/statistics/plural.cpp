/*
 * Picks the wording for one, two or any other count, zero included, and writes the count into it.
 */
#include "screens/statistics/plural.h"

#include "widgets/view_context.h"

namespace dovrinel::statistics_detail {

PluralForm pluralForm(const QString& language, std::int64_t count)
{
    if (count == 1)
        return PluralForm::one;
    if (count == 2 && (language == QLatin1String("he") || language == QLatin1String("en")))
        return PluralForm::two;
    return PluralForm::other;
}

QString pluralText(const Texts& texts, const PluralKeys& keys, std::int64_t count)
{
    const PluralForm form = pluralForm(texts.currentLanguage(), count);
    const std::string_view key = form == PluralForm::one ? keys.one : form == PluralForm::two ? keys.two : keys.other;
    // Replaced by number, since QString::arg would fill the lowest placeholder first: with 2 as
    // countPlaceholder, %2 is filled and %1 stays.
    return texts.text(key).replace(u'%' + QString::number(keys.countPlaceholder), QString::number(count));
}

}  // namespace dovrinel::statistics_detail
