#pragma once

#include "services/dealer_rules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace dovrinel {

// Every way the dealer's turn can go, as one fixed graph: a node for each set of cards the
// dealer may have taken from those the player has not seen (its hidden card, its draws and an
// 11 its elvarun set aside), an edge for each value it may take next, and an end for each way
// the turn finishes. A card that breaks the hand has no edge: the chance of a bust is what is
// left when every other end has its share. The graph is the same for every round; only how likely each edge is
// depends on which cards are unseen. Built once from the game's own hand rules and only read
// afterwards, so any thread may use it.
class DealerGraph {
public:
    // The totals the dealer may stand on.
    static constexpr int lowestStand = dealer_rules::mayStandFrom;
    static constexpr int highestStand = targetTotal;

    // Where a turn ends: an instant win, a bust, or standing on a total (firstStand is the
    // lowest). Node indices come first, then these, so an edge's target is one number.
    enum End : std::uint16_t { instantWin, bust, firstStand,
                               endCount = firstStand + highestStand - lowestStand + 1 };

    struct Edge {
        std::uint16_t target;  // a node, or nodeCount() + an End other than bust
        std::uint8_t value;    // the value of the card taken
        std::uint8_t taken;    // how many cards of that value the dealer had taken before
    };

    struct Node {
        std::uint8_t taken = 0;  // how many cards the dealer has taken from the unseen ones
        // Where the dealer may draw or stand (DealerMove::drawOrStand): the End it stands on;
        // else endCount.
        std::uint8_t standsSometimes = endCount;
        std::uint16_t edgeCount = 0;
        std::uint32_t firstEdge = 0;
    };

    static const DealerGraph& instance();

    // In the order of the cards taken, so every edge leads to a later node; the first is the
    // start of the turn, before the hidden card is known.
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Edge>& edges() const { return edges_; }
    int nodeCount() const { return int(nodes_.size()); }

    // The most cards the dealer ever takes before its turn ends.
    int mostTaken() const { return mostTaken_; }

private:
    DealerGraph();

    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    int mostTaken_ = 0;
};

}  // namespace dovrinel
