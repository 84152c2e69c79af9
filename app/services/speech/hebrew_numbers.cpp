/*
 * Spells integers, dollar amounts and written decimals as Hebrew words. A number is split into its
 * sign and magnitude, and the magnitude into groups of three digits, from the largest scale down
 * to the units. Each group that is not zero adds its words to a list, and the list is joined at
 * the end, so the "and" falls before the last part only. The caller's gender reaches just the
 * lowest group, since thousands and larger scales have counting forms of their own.
 */
#include "services/speech/hebrew_numbers.h"

#include <array>
#include <vector>

namespace dovrinel::hebrew {

namespace {

using Words = std::array<std::string_view, 10>;

// Index 0 is never said on its own.
constexpr Words unitsMasculine{"", "אחד", "שניים", "שלושה", "ארבעה", "חמישה", "שישה", "שבעה", "שמונה", "תשעה"};
constexpr Words unitsFeminine{"", "אחת", "שתיים", "שלוש", "ארבע", "חמש", "שש", "שבע", "שמונה", "תשע"};
// Indexed by the number less 10: entry 0 is ten itself and entry 9 is nineteen.
constexpr Words teensMasculine{"עשרה", "אחד עשר", "שנים עשר", "שלושה עשר", "ארבעה עשר",
                               "חמישה עשר", "שישה עשר", "שבעה עשר", "שמונה עשר", "תשעה עשר"};
constexpr Words teensFeminine{"עשר", "אחת עשרה", "שתים עשרה", "שלוש עשרה", "ארבע עשרה",
                              "חמש עשרה", "שש עשרה", "שבע עשרה", "שמונה עשרה", "תשע עשרה"};
// Indexed by the tens digit, which is 2 or more here because 10 to 19 come from the teens tables.
constexpr Words tens{"", "", "עשרים", "שלושים", "ארבעים", "חמישים", "שישים", "שבעים", "שמונים", "תשעים"};
constexpr Words hundreds{"", "מאה", "מאתיים", "שלוש מאות", "ארבע מאות", "חמש מאות", "שש מאות", "שבע מאות",
                         "שמונה מאות", "תשע מאות"};
// 3 to 10 thousand count in the construct form: "שלושת אלפים".
constexpr Words thousandsConstruct{"", "", "", "שלושת", "ארבעת", "חמשת", "ששת", "שבעת", "שמונת", "תשעת"};

// The name stays in the singular whatever the count before it.
struct Scale {
    std::uint64_t size;
    std::string_view name;
};
// The scales Hebrew uses, largest first; the largest bank (2^63 - 1) reaches the trillions.
constexpr std::array<Scale, 5> scales{{{1'000'000'000'000'000'000ULL, "טריליון"},
                                       {1'000'000'000'000'000ULL, "ביליארד"},
                                       {1'000'000'000'000ULL, "ביליון"},
                                       {1'000'000'000ULL, "מיליארד"},
                                       {1'000'000ULL, "מיליון"}}};

// The parts of 1..999, each said as one: "מאתיים", "שלושים", "ארבעה".
void addSmallParts(std::vector<std::string>& parts, unsigned number, Gender gender)
{
    const bool feminine = gender == Gender::feminine;
    // 234 gives three parts, from hundreds[2], tens[3] and units[4]. The hundreds are the same in
    // both genders. Zero adds no part, which lets round numbers such as 1000 end with their
    // thousands.
    if (number >= 100)
        parts.emplace_back(hundreds[number / 100]);
    const unsigned rest = number % 100;
    if (rest >= 20) {
        parts.emplace_back(tens[rest / 10]);
        if (rest % 10 != 0)
            parts.emplace_back((feminine ? unitsFeminine : unitsMasculine)[rest % 10]);
    } else if (rest >= 10) {
        // A teen is a single part, so a joining "and" goes before the whole of it and never
        // between its two words.
        parts.emplace_back((feminine ? teensFeminine : teensMasculine)[rest - 10]);
    } else if (rest > 0) {
        parts.emplace_back((feminine ? unitsFeminine : unitsMasculine)[rest]);
    }
}

// "and" joins the last part to the ones before it: "מאתיים שלושים וארבעה", "אלף ומאה".
std::string joined(const std::vector<std::string>& parts)
{
    std::string said;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            said += ' ';
        // A lone part gets no "and". The letter is written after the space and directly against
        // the word it joins.
        if (i > 0 && i + 1 == parts.size())
            said += "ו";
        said += parts[i];
    }
    return said;
}

// 1..999 counted in the masculine, as a whole ("עשרים ואחד"): how a scale is counted.
std::string smallMasculine(unsigned number)
{
    std::vector<std::string> parts;
    addSmallParts(parts, number, Gender::masculine);
    return joined(parts);
}

// Expects 1 to 999; the caller skips a group of zero. One and two have words of their own, 3 to 10
// take the plural noun, and from 11 up the noun is singular again.
std::string thousandsPart(unsigned thousands)
{
    if (thousands == 1)
        return "אלף";
    if (thousands == 2)
        return "אלפיים";
    if (thousands < 10)
        return std::string(thousandsConstruct[thousands]) + " אלפים";
    if (thousands == 10)
        return "עשרת אלפים";
    // The count is joined on its own, so 21 thousand keeps its inner "and" and still enters the
    // caller's list as one part.
    return smallMasculine(thousands) + " אלף";
}

std::string scalePart(unsigned count, std::string_view name)
{
    if (count == 1)
        return std::string(name);
    if (count == 2)
        return "שני " + std::string(name);
    return smallMasculine(count) + ' ' + std::string(name);
}

std::string magnitudeInWords(std::uint64_t number, Gender gender)
{
    // Zero has to be answered here: no group would add a part, and the joined text would be empty.
    if (number == 0)
        return "אפס";
    std::vector<std::string> parts;
    for (const Scale& scale : scales) {
        // Division drops the groups below the scale and the remainder those above it:
        // 5,002,000,000 / 1,000,000 is 5002, which leaves 2 for the millions.
        const auto count = unsigned(number / scale.size % 1000);
        if (count > 0)
            parts.push_back(scalePart(count, scale.name));
    }
    if (const auto thousands = unsigned(number / 1000 % 1000); thousands > 0)
        parts.push_back(thousandsPart(thousands));
    addSmallParts(parts, unsigned(number % 1000), gender);
    return joined(parts);
}

// Unsigned arithmetic wraps modulo 2^64: -5 converts to 2^64 - 5, and 0 less that is 5.
std::uint64_t magnitudeOf(std::int64_t number)
{
    // Also for the smallest int64, whose negation does not fit.
    return number < 0 ? std::uint64_t(0) - std::uint64_t(number) : std::uint64_t(number);
}

constexpr std::string_view minus = "מינוס";
constexpr std::string_view minusSign = "\u2212";

}  // namespace

std::string numberInWords(std::int64_t number, Gender gender)
{
    const std::string words = magnitudeInWords(magnitudeOf(number), gender);
    return number < 0 ? std::string(minus) + ' ' + words : words;
}

std::string dollarsInWords(std::int64_t amount)
{
    constexpr std::string_view dollar = "דולר";
    // The special cases below test the magnitude, so minus one and minus two dollars get the same
    // forms as one and two.
    const std::uint64_t magnitude = magnitudeOf(amount);
    std::string words;
    // One follows its noun; two takes the construct form before it.
    if (magnitude == 1)
        words = std::string(dollar) + " אחד";
    else if (magnitude == 2)
        words = "שני " + std::string(dollar);
    else
        words = magnitudeInWords(magnitude, Gender::masculine) + ' ' + std::string(dollar);
    return amount < 0 ? std::string(minus) + ' ' + words : words;
}

std::string decimalInWords(std::string_view decimal)
{
    std::string_view rest = decimal;
    bool negative = false;
    if (rest.starts_with('-') || rest.starts_with('+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    } else if (rest.starts_with(minusSign)) {
        negative = true;
        // This sign takes several bytes in UTF-8, so its full length is removed, not one char.
        rest.remove_prefix(minusSign.size());
    }
    // Only the first point splits the text; a second one lands in the fraction and fails the digit
    // check. Without a point, whole is all of the text.
    const std::size_t point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    const auto allDigits = [](std::string_view text) {
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Up to 18 digits fit an int64 whatever they are.
    if (whole.empty() || whole.size() > 18 || !allDigits(whole) || !allDigits(fraction)
        || (point != std::string_view::npos && fraction.empty()))
        return std::string(decimal);

    std::int64_t value = 0;
    for (const char digit : whole)
        value = value * 10 + (digit - '0');
    std::string words = magnitudeInWords(std::uint64_t(value), Gender::feminine);
    if (!fraction.empty()) {
        words += " נקודה";
        // The decimals are said digit by digit, so 0.05 keeps its inner zero. Zero is named here
        // because the units table has no word for it.
        for (const char digit : fraction)
            words += ' ' + (digit == '0' ? std::string("אפס") : std::string(unitsFeminine[digit - '0']));
    }
    // The sign comes from the text and not from the value, so -0.5 keeps its minus although its
    // whole part is 0.
    return negative ? std::string(minus) + ' ' + words : words;
}

}  // namespace dovrinel::hebrew
