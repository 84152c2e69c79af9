#pragma once

#include "models/card_model.h"

#include <QString>

namespace dovrinel {

class Texts;

// A hand as a screen reader says it: the heading, the card values in order and the best total,
// for example "Your cards: 7, 3, 12. Sum: 20".
QString handSummary(const Texts& texts, const QString& heading, const CardList& hand);

}  // namespace dovrinel
