#include "services/odds/dealer_graph.h"

#include "services/odds/card_counts.h"
#include "services/odds/hand_rules.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace dovrinel {

namespace {

// A mark on an edge's target while the graph grows: the target is an End, not a node.
constexpr std::uint32_t endMark = 0x10000;

enum class Stage { dealing, deciding, settingAside };

// A node while the graph is built: what the dealer has taken and holds.
struct Place {
    CardCounts taken;
    bool elvarunUsed = false;
    Stage stage = Stage::dealing;
    HandShape hand;
    int firstValue = 0;  // the hidden card, once dealt
};

class Builder {
public:
    explicit Builder(const HandRules& rules)
        : rules_(rules)
    {
    }

    void build(std::vector<DealerGraph::Node>& nodes, std::vector<DealerGraph::Edge>& edges, int& mostTaken)
    {
        placeFor({});
        // Every edge takes one card more, so taking the nodes in the order found keeps the
        // graph in the order of cards taken.
        for (std::size_t index = 0; index < places_.size(); ++index) {
            const Place place = places_[index];
            DealerGraph::Node node;
            node.taken = std::uint8_t(place.taken.size());
            node.firstEdge = std::uint32_t(edges_.size());
            addEdges(place, node);
            node.edgeCount = std::uint16_t(edges_.size() - node.firstEdge);
            nodes.push_back(node);
            // Every node but an end draws a card.
            mostTaken = std::max(mostTaken, int(node.taken) + 1);
        }
        const auto nodeCount = std::uint32_t(nodes.size());
        assert(nodeCount + DealerGraph::endCount < endMark);
        for (auto [target, value, taken] : edges_) {
            const std::uint32_t at = target & endMark ? nodeCount + (target & ~endMark) : target;
            edges.push_back({std::uint16_t(at), value, taken});
        }
    }

private:
    struct RawEdge {
        std::uint32_t target;
        std::uint8_t value;
        std::uint8_t taken;
    };

    static std::uint8_t standEnd(int best)
    {
        return std::uint8_t(DealerGraph::firstStand + (best - DealerGraph::lowestStand));
    }

    std::uint32_t placeFor(const Place& place)
    {
        const std::uint32_t key = place.taken.key() | std::uint32_t(place.elvarunUsed) << CardCounts::keyBits
                                  | std::uint32_t(place.stage) << (CardCounts::keyBits + 1);
        const auto [found, added] = index_.try_emplace(key, std::uint32_t(places_.size()));
        if (added)
            places_.push_back(place);
        return found->second;
    }

    // The dealer has taken `taken` and holds `hand`, two cards or more: it busts, stands, or
    // decides again.
    std::uint32_t afterCard(CardCounts taken, HandShape hand, bool elvarunUsed)
    {
        const int best = rules_.bestTotal(hand);
        if (isBust(best))
            return endMark | DealerGraph::bust;
        if (dealerMoveAt(best, elvarunUsed) == DealerMove::stand)
            return endMark | standEnd(best);
        return placeFor({taken, elvarunUsed, Stage::deciding, hand, 0});
    }

    void addEdges(const Place& place, DealerGraph::Node& node)
    {
        const int best = rules_.bestTotal(place.hand);
        const DealerMove move =
            place.stage == Stage::deciding ? dealerMoveAt(best, place.elvarunUsed) : DealerMove::draw;
        assert(move != DealerMove::stand);  // a hand that stands ends the turn: it has no node
        if (move == DealerMove::drawOrStand)
            node.standsSometimes = standEnd(best);

        for (int value = CardCounts::lowestValue; value <= CardCounts::highestValue; ++value) {
            const int alreadyTaken = place.taken.count(value);
            if (alreadyTaken == 2)
                continue;  // both cards of the value are gone
            const CardCounts taken = place.taken.with(value);
            const HandShape hand = place.hand.plus(value);
            std::uint32_t target = 0;
            switch (place.stage) {
            case Stage::dealing:
                if (place.taken.empty())
                    target = placeFor({taken, false, Stage::dealing, hand, value});
                else if (rules_.isInstantPair(place.firstValue, value))
                    target = endMark | DealerGraph::instantWin;
                else
                    target = afterCard(taken, hand, false);
                break;
            case Stage::deciding:
                if (move == DealerMove::drawWithElvarun && value == setAsideValue)
                    // Elvarun: the 11 is set aside and joins no hand.
                    target = placeFor({taken, true, Stage::settingAside, place.hand, 0});
                else
                    target = afterCard(taken, hand, place.elvarunUsed);
                break;
            case Stage::settingAside:
                target = afterCard(taken, hand, true);
                break;
            }
            // A bust needs no edge: what does not go elsewhere busts.
            if (target != (endMark | DealerGraph::bust))
                edges_.push_back({target, std::uint8_t(value), std::uint8_t(alreadyTaken)});
        }
    }

    const HandRules& rules_;
    std::vector<Place> places_;
    std::map<std::uint32_t, std::uint32_t> index_;
    std::vector<RawEdge> edges_;
};

}  // namespace

DealerGraph::DealerGraph()
{
    Builder(HandRules::instance()).build(nodes_, edges_, mostTaken_);
}

const DealerGraph& DealerGraph::instance()
{
    // Built on first use; C++ makes that safe when several threads ask at once.
    static const DealerGraph graph;
    return graph;
}

}  // namespace dovrinel
