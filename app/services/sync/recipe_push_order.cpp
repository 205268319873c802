/*
 * Orders recipe ids by repeated passes over integer indexes, after turning the id pairs into a
 * dependency list per recipe.
 */
#include "services/sync/recipe_push_order.h"

#include <QHash>

#include <vector>

namespace quillmere {

QStringList RecipePushOrder::sorted(const QStringList& ids, const QList<std::pair<QString, QString>>& links)
{
    QHash<QString, int> indexOf;
    indexOf.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        indexOf.insert(ids[i], i);

    std::vector<std::vector<int>> dependencies(ids.size());
    bool anyDependency = false;
    for (const auto& [source, linked] : links) {
        const auto from = indexOf.constFind(source);
        const auto to = indexOf.constFind(linked);
        if (from == indexOf.cend() || to == indexOf.cend())
            continue;
        dependencies[*from].push_back(*to);
        anyDependency = true;
    }
    // Without a link inside the list the given order stands.
    if (!anyDependency)
        return ids;

    std::vector<char> placed(ids.size(), 0);
    std::vector<int> remaining(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        remaining[i] = i;
    QStringList out;
    out.reserve(ids.size());
    while (!remaining.empty()) {
        std::vector<int> next;
        for (const int i : remaining) {
            bool ready = true;
            for (const int dependency : dependencies[i])
                ready = ready && placed[dependency];
            if (ready) {
                // Marked at once, so later recipes of the same pass can follow. With A using B and
                // B using C, the order C, B, A takes one pass, while A, B, C takes three.
                placed[i] = 1;
                out.append(ids[i]);
            } else {
                next.push_back(i);
            }
        }
        // A pass that placed nothing means a cycle, or recipes that depend on one; another pass
        // would change nothing and loop forever.
        if (next.size() == remaining.size())
            break;
        remaining = std::move(next);
    }
    for (const int i : remaining)
        if (!placed[i])
            out.append(ids[i]);
    return out;
}

} // namespace quillmere
