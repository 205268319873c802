#pragma once

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <type_traits>

namespace quillmere {

// Whether a family's members go away with their last watcher, or stay until invalidated.
enum class FamilyLifetime { disposeWhenUnwatched, keepAlive };

// One value per key (the recipes of one cookbook, the count of one cookbook), made on first use
// of the key. Watchers hold the shared pointer that `watch` returns; with disposeWhenUnwatched
// the member is disposed as soon as the last holder lets go, and the next watch of the key makes
// a fresh one. Holders that outlive the family keep their member until they drop it. Owned by
// the application context or a screen; UI thread.
template <typename Key, typename V>
class Family final {
public:
    using Factory = std::function<std::unique_ptr<V>(const Key&)>;

    explicit Family(Factory factory, FamilyLifetime lifetime = FamilyLifetime::disposeWhenUnwatched)
        : m_state(std::make_shared<State>()), m_factory(std::move(factory)), m_lifetime(lifetime)
    {
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    std::shared_ptr<V> watch(const Key& key)
    {
        if (auto existing = m_state->members.value(key).lock())
            return existing;
        std::weak_ptr<State> state = m_state;
        std::shared_ptr<V> member(m_factory(key).release(), [state, key](V* v) {
            if (auto s = state.lock()) {
                const auto it = s->members.constFind(key);
                if (it != s->members.cend() && it->expired())
                    s->members.erase(it);
            }
            dispose(v);
        });
        m_state->members.insert(key, member);
        if (m_lifetime == FamilyLifetime::keepAlive)
            m_state->kept.insert(key, member);
        return member;
    }

    // Forgets the member of `key`: the next watch makes a new one. Current holders keep theirs.
    void invalidate(const Key& key)
    {
        m_state->members.remove(key);
        m_state->kept.remove(key);
    }

    bool contains(const Key& key) const { return !m_state->members.value(key).expired(); }
    qsizetype size() const
    {
        qsizetype alive = 0;
        for (const auto& member : m_state->members)
            alive += member.expired() ? 0 : 1;
        return alive;
    }

private:
    struct State {
        QHash<Key, std::weak_ptr<V>> members;
        QHash<Key, std::shared_ptr<V>> kept;
    };

    static void dispose(V* v)
    {
        if (!v)
            return;
        if constexpr (requires { v->dispose(); })
            v->dispose();
        // A QObject member may be in the middle of its own signal when its last holder lets go.
        if constexpr (std::is_base_of_v<QObject, V>)
            v->deleteLater();
        else
            delete v;
    }

    std::shared_ptr<State> m_state;
    Factory m_factory;
    FamilyLifetime m_lifetime;
};

} // namespace quillmere
