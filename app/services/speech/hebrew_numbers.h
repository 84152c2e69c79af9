#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dovrinel::hebrew {

// Hebrew's voice in espeak-ng says nothing for a digit, so every number meant for the ear is
// spelled in words, as a speaker says it aloud. All texts are UTF-8.

// A noun's gender decides the forms of the numbers that count it. A number said on its own (a
// card's value, a sum, a round's number, a percentage) takes the feminine forms.
enum class Gender { masculine, feminine };

// "אפס", "עשרים ואחת", "אלף מאתיים שלושים וארבעה", "תשעה טריליון ..."; "מינוס" before a
// negative number. The thousands take their own forms ("אלפיים", "שלושת אלפים", "אחד עשר אלף")
// and the larger scales count in the masculine ("שני מיליון", "שלושה מיליארד").
std::string numberInWords(std::int64_t number, Gender gender = Gender::feminine);

// An amount of dollars, with the noun where the number puts it: "דולר אחד", "שני דולר",
// "עשרים וחמישה דולר", "מינוס עשרה דולר".
std::string dollarsInWords(std::int64_t amount);

// A decimal number as written ("44.2", "-8.8", "0.05", also with U+2212 for the minus), said
// in the feminine with "נקודה" and each decimal digit: "ארבעים וארבע נקודה שתיים". A text
// that is not such a number comes back as it is.
std::string decimalInWords(std::string_view decimal);

}  // namespace dovrinel::hebrew
