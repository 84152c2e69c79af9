#pragma once

#include <QString>

#include <cstdint>

namespace dovrinel {

class Texts;

// Numbers as a screen reader should say them in the current language. English keeps its digits
// and signs, which its voice reads well; Hebrew's voice says nothing for a digit, "$" or "±", so
// there every number is spelled in words (services/speech/hebrew_numbers.h).
class SpokenNumbers {
public:
    explicit SpokenNumbers(const Texts& texts);

    // An amount of money: "$25", "עשרים וחמישה דולר".
    QString amount(std::int64_t amount) const;
    // A number said on its own (a card, a sum, a round): "21", "עשרים ואחת".
    QString number(std::int64_t number) const;
    // A chance as a percentage with one decimal: "44.2%", "ארבעים וארבע נקודה שתיים אחוז".
    QString percent(double chance) const;
    // A chip's value, counted in money: "1", "אחד".
    QString chip(int value) const;
    // Whether numbers are said in words in this language.
    bool inWords() const { return inWords_; }

private:
    bool inWords_;
};

}  // namespace dovrinel
