#pragma once

#include "services/odds/card_counts.h"
#include "services/odds/dealer_graph.h"
#include "services/odds/flat_memo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dovrinel {

// How the dealer's turn ends, as chances that add up to 1.
struct DealerOutcomes {
    // The totals the dealer may stand on.
    static constexpr int lowestStand = DealerGraph::lowestStand;
    static constexpr int highestStand = DealerGraph::highestStand;

    double instantWin = 0;  // its first two cards win at once
    double bust = 0;        // it passes the target total
    std::array<double, highestStand - lowestStand + 1> stands{};  // stands[total - lowestStand]

    // The chance that it stands on this best total.
    double standsOn(int total) const;

    // The chance that a player who stops on `total` wins the round: the dealer busts or
    // stands on a total the player's beats at the showdown (playerWinsShowdown).
    double playerWinsOn(int total) const;
};

// The dealer's play counted exactly over every order of the cards the player has not seen.
// Those cards hold the dealer's hidden card and the deck; as every order of them is equally
// likely, where the dealer ends depends on nothing but which values they are. The chances flow
// through the dealer's graph of turns from its start to its ends. One object remembers each bag
// of unseen cards it has worked out; it is not shared between threads.
class DealerOdds {
public:
    // With this many cards unseen the deck cannot run out in the dealer's turn, the most it
    // can take. Every turn of the player leaves more: a hand below 21 holds at most eight
    // cards (1+1+2+2+3+3+4+4 = 20), and one 11 may be set aside.
    static int fewestUnseen() { return DealerGraph::instance().mostTaken(); }

    // The dealer's hidden card and then the deck are `unseen`, in a random order. `unseen`
    // holds at least fewestUnseen() cards.
    DealerOutcomes outcomesFor(CardCounts unseen);

    // Works out every one of these bags at once, so that outcomesFor them is quick afterwards:
    // several bags go through the graph side by side, which is faster than one at a time.
    void prepare(const std::vector<CardCounts>& bags);

private:
    static constexpr int lanes = 4;  // bags worked out side by side

    // Works out up to `lanes` bags and remembers them.
    void workOut(const CardCounts* bags, int count);

    const DealerGraph& graph_ = DealerGraph::instance();
    FlatMemo<DealerOutcomes> byUnseen_;
    // The chance of reaching each node and each end, for each bag being worked out.
    std::vector<double> reached_;
};

}  // namespace dovrinel
