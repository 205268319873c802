/*
 * Turns the recipe links of a publication, which point at list positions, into a flat list of
 * cards and into the full set a selection depends on. Both walks drop links outside the list and
 * use explicit worklists instead of recursion, so cycles end by bookkeeping.
 */
#include "services/community/community_recipe_hierarchy.h"

#include <QSet>

#include <algorithm>

namespace quillmere {

namespace {

QList<QList<int>> communityChildLists(const QList<CommunityRecipe>& recipes)
{
    const qsizetype count = recipes.size();
    QList<QList<int>> children(count);
    for (qsizetype i = 0; i < count; ++i) {
        for (const CommunityRecipeLink& link : recipes.at(i).recipeLinks) {
            const qint64 c = link.linkedRecipeIndex;
            if (c >= 0 && c < count && c != i)
                children[i].append(int(c));
        }
    }
    return children;
}

} // namespace

QList<CommunityRecipeCard> communityRecipeCards(const QList<CommunityRecipe>& recipes)
{
    const QList<QList<int>> children = communityChildLists(recipes);
    QSet<int> linked;
    for (const QList<int>& list : children) {
        for (const int c : list)
            linked.insert(c);
    }
    // With links 0 to 1 and 2, and 1 to 2, the cards are 0 at depth 0, 1 at depth 1, 2 at depth 2
    // and 2 again at depth 1.
    QList<CommunityRecipeCard> cards;
    QList<bool> expanded(recipes.size(), false);
    QList<bool> shown(recipes.size(), false);
    // An explicit stack: a long chain must not run the call stack out.
    const auto visit = [&](int root) {
        struct Frame {
            int index;
            int depth;
        };
        QList<Frame> stack{{root, 0}};
        while (!stack.isEmpty()) {
            const Frame frame = stack.takeLast();
            const QList<int>& own = children.at(frame.index);
            cards.append({frame.index, frame.depth, !own.isEmpty()});
            shown[frame.index] = true;
            if (expanded.at(frame.index))
                continue;
            expanded[frame.index] = true;
            // Pushed in reverse, because takeLast pops the newest frame and the first link must
            // come out first.
            for (auto it = own.crbegin(); it != own.crend(); ++it)
                stack.append({*it, frame.depth + 1});
        }
    };
    for (int i = 0; i < int(recipes.size()); ++i) {
        if (!linked.contains(i))
            visit(i);
    }
    // Runs after the true roots, so shown already holds what they reached; two recipes linking
    // each other give one root, the first.
    for (int i = 0; i < int(recipes.size()); ++i) {
        if (!shown.at(i))
            visit(i);
    }
    return cards;
}

QList<int> communitySubRecipeClosure(const QList<CommunityRecipe>& recipes, const QList<int>& selection)
{
    const qsizetype count = recipes.size();
    QList<int> closed = selection;
    QSet<int> held(selection.cbegin(), selection.cend());
    // The list grows while it is walked, so the loop goes by index and rereads the size; held
    // keeps a recipe from being appended twice.
    for (qsizetype next = 0; next < closed.size(); ++next) {
        const int c = closed.at(next);
        if (c < 0 || c >= count)
            continue;
        for (const CommunityRecipeLink& link : recipes.at(c).recipeLinks) {
            const qint64 linked = link.linkedRecipeIndex;
            if (linked >= 0 && linked < count && !held.contains(int(linked))) {
                held.insert(int(linked));
                closed.append(int(linked));
            }
        }
    }
    return closed;
}

} // namespace quillmere
