#include "services/odds/dealer_odds.h"

#include "services/dealer_rules.h"

#include <algorithm>
#include <cassert>

namespace dovrinel {

double DealerOutcomes::standsOn(int total) const
{
    if (total < lowestStand || total > highestStand)
        return 0;
    return stands[std::size_t(total - lowestStand)];
}

double DealerOutcomes::playerWinsOn(int total) const
{
    double wins = bust;
    for (int stand = lowestStand; stand <= highestStand; ++stand) {
        if (playerWinsShowdown(total, stand))
            wins += stands[std::size_t(stand - lowestStand)];
    }
    return wins;
}

DealerOutcomes DealerOdds::outcomesFor(CardCounts unseen)
{
    if (const DealerOutcomes* known = byUnseen_.find(unseen.key()))
        return *known;
    workOut(&unseen, 1);
    return *byUnseen_.find(unseen.key());
}

void DealerOdds::prepare(const std::vector<CardCounts>& bags)
{
    std::vector<CardCounts> batch;
    batch.reserve(lanes);
    for (const CardCounts bag : bags) {
        if (byUnseen_.find(bag.key()) || std::find(batch.begin(), batch.end(), bag) != batch.end())
            continue;
        batch.push_back(bag);
        if (int(batch.size()) == lanes) {
            workOut(batch.data(), lanes);
            batch.clear();
        }
    }
    if (!batch.empty())
        workOut(batch.data(), int(batch.size()));
}

void DealerOdds::workOut(const CardCounts* bags, int count)
{
    // Lanes without a bag of their own repeat the first one.
    std::array<CardCounts, lanes> unseen{};
    for (int lane = 0; lane < lanes; ++lane)
        unseen[std::size_t(lane)] = bags[lane < count ? lane : 0];

    // For an edge, how many cards of its value are left: the unseen ones less those the dealer
    // took before; and one over the number of cards left to draw from.
    constexpr int codes = 3 * (CardCounts::highestValue + 1);
    std::array<double, codes * lanes> left{};
    std::array<double, 25 * lanes> perCard{};
    for (int lane = 0; lane < lanes; ++lane) {
        const CardCounts bag = unseen[std::size_t(lane)];
        assert(bag.size() >= graph_.mostTaken());
        for (int value = CardCounts::lowestValue; value <= CardCounts::highestValue; ++value) {
            for (int taken = 0; taken < 3; ++taken)
                left[std::size_t((3 * value + taken) * lanes + lane)] = std::max(0, bag.count(value) - taken);
        }
        for (int taken = 0; taken < graph_.mostTaken(); ++taken)
            perCard[std::size_t(taken * lanes + lane)] = 1.0 / (bag.size() - taken);
    }

    const std::vector<DealerGraph::Node>& nodes = graph_.nodes();
    const std::vector<DealerGraph::Edge>& edges = graph_.edges();
    const int nodeCount = graph_.nodeCount();
    // Every node and end is back at 0 when a batch is done, so the next starts clean.
    reached_.resize(std::size_t((nodeCount + DealerGraph::endCount) * lanes), 0.0);
    double* const reached = reached_.data();
    for (int lane = 0; lane < lanes; ++lane)
        reached[lane] = 1;  // every turn starts at the first node

    for (int index = 0; index < nodeCount; ++index) {
        double* const here = reached + index * lanes;
        double chance[lanes];
        bool anywhere = false;
        for (int lane = 0; lane < lanes; ++lane) {
            chance[lane] = here[lane];
            here[lane] = 0;
            anywhere |= chance[lane] != 0;
        }
        if (!anywhere)
            continue;  // it needs cards that are not among the unseen ones
        const DealerGraph::Node& node = nodes[std::size_t(index)];
        if (node.standsSometimes != DealerGraph::endCount) {
            // The dealer draws as often as its rules say and otherwise stands.
            double* const stands = reached + (nodeCount + node.standsSometimes) * lanes;
            for (int lane = 0; lane < lanes; ++lane) {
                stands[lane] += chance[lane] * (1 - dealer_rules::drawChance);
                chance[lane] *= dealer_rules::drawChance;
            }
        }
        double scale[lanes];
        for (int lane = 0; lane < lanes; ++lane)
            scale[lane] = chance[lane] * perCard[std::size_t(node.taken * lanes + lane)];
        const DealerGraph::Edge* edge = edges.data() + node.firstEdge;
        for (const DealerGraph::Edge* end = edge + node.edgeCount; edge != end; ++edge) {
            double* const to = reached + edge->target * lanes;
            const double* const leftHere = left.data() + (3 * edge->value + edge->taken) * lanes;
            for (int lane = 0; lane < lanes; ++lane)
                to[lane] += scale[lane] * leftHere[lane];
        }
    }

    double* const ends = reached + nodeCount * lanes;
    for (int lane = 0; lane < count; ++lane) {
        auto end = [&](int which) { return ends[which * lanes + lane]; };
        DealerOutcomes outcomes;
        outcomes.instantWin = end(DealerGraph::instantWin);
        double standing = 0;
        for (std::size_t stand = 0; stand < outcomes.stands.size(); ++stand) {
            outcomes.stands[stand] = end(DealerGraph::firstStand + int(stand));
            standing += outcomes.stands[stand];
        }
        // Every turn ends somewhere; a bust has no edges of its own.
        outcomes.bust = std::max(0.0, 1 - outcomes.instantWin - standing);
        byUnseen_.insert(unseen[std::size_t(lane)].key(), outcomes);
    }
    std::fill(ends, ends + DealerGraph::endCount * lanes, 0.0);
}

}  // namespace dovrinel
