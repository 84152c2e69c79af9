#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace dovrinel {

class Texts;

namespace statistics_detail {

// The forms a sentence about a count takes. Hebrew has one, two and many ("פעם אחת",
// "פעמיים", "3 פעמים"); English has one and many, and says two in a word of its own where that
// reads better ("twice"), so the game gives both languages all three.
enum class PluralForm { one, two, other };

// The form a count takes in a language ("he", "en").
PluralForm pluralForm(const QString& language, std::int64_t count);

// The keys of a sentence in each form, and the placeholder of the count in them: the last one,
// so that a form that spells its count out ("once") leaves no gap in the others.
struct PluralKeys {
    std::string_view one;
    std::string_view two;
    std::string_view other;
    int countPlaceholder = 1;
};

// The sentence in the form the count takes in the current language, with the count in its
// place and the placeholders before it left for QString::arg.
QString pluralText(const Texts& texts, const PluralKeys& keys, std::int64_t count);

}  // namespace statistics_detail
}  // namespace dovrinel
