#pragma once

#include "platform/preference_store.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The user's pantry: ingredient names that are always at hand, which the shopping-list wizard
// starts unticked. The names live in the preference "pantry_items" as a sorted JSON array,
// read once at the first use and rewritten whole after every change; the set in memory is the
// truth afterwards. Owned by the application context; UI thread (only the matching of a wizard's
// ingredients runs on a worker, over a copy of the names).
class PantryService final {
public:
    static constexpr char kPreferenceKey[] = "pantry_items";

    explicit PantryService(PreferenceStore& preferences) : m_preferences(preferences) {}

    // Sorted by code unit.
    QStringList getAll();
    // Lower-cased and trimmed; an empty name writes nothing.
    PreferenceWriteResult addItem(const QString& name);
    // Saves once, also when nothing was added.
    PreferenceWriteResult addItems(const QStringList& names);
    PreferenceWriteResult removeItem(const QString& name);
    PreferenceWriteResult clear();

    bool isInPantry(QStringView ingredientText);
    // The keys whose text is in the pantry, in the order given.
    QCoro::Task<QStringList> filterPantryMatches(QList<QPair<QString, QString>> keyedTexts);

    // The part of a lower-cased, trimmed ingredient text that is compared with pantry names: no
    // leading amount with its unit or size word, nothing after a comma, semicolon or bracket.
    static QString matchKey(QStringView text);
    // The match itself, for a worker that holds a copy of the names.
    static bool matches(QStringView ingredientText, const QSet<QString>& names);

private:
    void ensureLoaded();
    PreferenceWriteResult save();

    PreferenceStore& m_preferences;
    QSet<QString> m_names;
    bool m_loaded = false;
};

} // namespace quillmere
