/*
 * Keeps, per recipe, the allergens whose warning is switched off, and answers whether a warning
 * stays hidden. Construction loads the stored strings into the observable state. Dismissing or
 * restoring copies the current map, edits the copy and hands it to publish, which updates the
 * state first and then the store.
 */
#include "providers/dismissed_allergy_warnings_notifier.h"

#include <QDebug>

#include <algorithm>

namespace quillmere {
namespace {

const QString kKey = QStringLiteral("dismissed_allergy_warnings");

DismissedAllergyWarningsMap load(const PreferenceStore& store)
{
    const PreferenceRead<QStringList> read = store.readStringList(kKey);
    if (!read.ok())
        qDebug().noquote() << "[DismissedAllergyWarnings] Preference not read:" << read.error;
    return DismissedAllergyWarningsRecord::read(read.value.value_or(QStringList()));
}

} // namespace

DismissedAllergyWarningsNotifier::DismissedAllergyWarningsNotifier(PreferenceStore& store)
    : m_store(store), m_state(load(store))
{
}

bool DismissedAllergyWarningsNotifier::hidesWarning(
    const QString& recipeId, const QList<Allergen>& foundAllergens) const
{
    const DismissedAllergyWarningsMap& map = value();
    // A recipe without an entry shows its warning. With an entry, an empty foundAllergens counts
    // as hidden, because all_of is true for an empty list.
    const auto entry = std::find_if(map.begin(), map.end(),
        [&](const DismissedAllergyEntry& held) { return held.recipeId == recipeId; });
    if (entry == map.end())
        return false;
    return std::all_of(foundAllergens.begin(), foundAllergens.end(),
        [&](Allergen allergen) { return entry->allergens.contains(allergen); });
}

void DismissedAllergyWarningsNotifier::dismissForRecipe(
    const QString& recipeId, const QList<Allergen>& allergens)
{
    DismissedAllergyWarningsMap next = value();
    auto entry = std::find_if(next.begin(), next.end(),
        [&](const DismissedAllergyEntry& held) { return held.recipeId == recipeId; });
    if (entry == next.end()) {
        next.append({recipeId, {}});
        // Appending may move the list's storage and invalidates the iterator, so entry is taken
        // again before the loop uses it.
        entry = std::prev(next.end());
    }
    for (Allergen allergen : allergens) {
        if (!entry->allergens.contains(allergen))
            entry->allergens.append(allergen);
    }
    publish(std::move(next));
}

void DismissedAllergyWarningsNotifier::restoreForRecipe(const QString& recipeId)
{
    DismissedAllergyWarningsMap next = value();
    next.removeIf([&](const DismissedAllergyEntry& held) { return held.recipeId == recipeId; });
    publish(std::move(next));
}

void DismissedAllergyWarningsNotifier::restoreAll()
{
    publish({});
}

void DismissedAllergyWarningsNotifier::publish(DismissedAllergyWarningsMap next)
{
    // Watchers run inside set, before the store is written. The map written is value(), since next
    // has been moved from. An equal map tells no watcher but is still written.
    m_state.set(std::move(next));
    const PreferenceWriteResult result =
        m_store.write(PreferenceChange::set(kKey, DismissedAllergyWarningsRecord::write(value())));
    if (!result.ok)
        qDebug().noquote() << "[DismissedAllergyWarnings] Not saved:" << result.error;
}

} // namespace quillmere
