#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace dovrinel {

class Texts;

namespace statistics_detail {

// The forms a sentence about a count takes. English has one and many; Hebrew also has its own
// form for two ("פעמיים", "שני סיבובים").
enum class PluralForm { one, two, other };

// The form a count takes in a language ("he", "en"); a language without a form for two uses
// the plural.
PluralForm pluralForm(const QString& language, std::int64_t count);

// The keys of a sentence in each form; each may hold %1 for the count.
struct PluralKeys {
    std::string_view one;
    std::string_view two;
    std::string_view other;
};

// The sentence in the form the count takes in the current language, with the count in place
// of %1 (a form that spells its count out has none), and %2 onwards left for QString::arg.
QString pluralText(const Texts& texts, const PluralKeys& keys, std::int64_t count);

}  // namespace statistics_detail
}  // namespace dovrinel
