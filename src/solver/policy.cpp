/*
 * Compares the name exactly, case included, and gives the caller a new policy to own; the coach
 * keeps its default seed.
 */
#include "solver/policy.h"

#include "solver/coach.h"
#include "solver/greedy_policy.h"
#include "solver/random_policy.h"

namespace tessellon {

std::unique_ptr<Policy> Policy::Named(const std::string& name, int budgetMs) {
    if (name == "random") return std::make_unique<RandomPolicy>();
    if (name == "greedy") return std::make_unique<GreedyPolicy>();
    if (name == "coach") return std::make_unique<Coach>(budgetMs);
    return nullptr;
}

}  // namespace tessellon
