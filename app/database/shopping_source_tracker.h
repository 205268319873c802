#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace quillmere {

// One recipe's contribution to a stacked shopping item: text fields in their stored order. Notes
// written here hold exactly "recipeId", "recipeName", "amount", "unit" and "ingredientName";
// notes of other writers keep whatever keys they had.
class ShoppingSource {
public:
    ShoppingSource() = default;
    static ShoppingSource make(QString recipeId, QString recipeName, QString amount, QString unit,
        QString ingredientName);

    // The field's text; `fallback` when the key is missing.
    QString value(QStringView key, const QString& fallback = {}) const;
    QString recipeId() const { return value(u"recipeId"); }
    QString recipeName(const QString& fallback = {}) const { return value(u"recipeName", fallback); }
    QString amount() const { return value(u"amount"); }
    QString unit() const { return value(u"unit"); }
    QString ingredientName() const { return value(u"ingredientName"); }
    bool contains(QStringView key) const;
    void set(QString key, QString value);
    // Fields whose keys differ already, as a parsed object's do; set() looks for each one.
    static ShoppingSource fromDistinctFields(QList<std::pair<QString, QString>> fields);
    const QList<std::pair<QString, QString>>& fields() const { return m_fields; }
    bool operator==(const ShoppingSource&) const = default;

private:
    QList<std::pair<QString, QString>> m_fields;
};

// One line of an item's per-recipe breakdown, as the shopping screens show it.
struct SourceBreakdownEntry {
    QString detail;
    QString recipeId;
    QString recipeName;
    // No name was stored: recipeName holds the English fallback, which a screen shows in its
    // own language.
    bool unnamed = false;
    bool operator==(const SourceBreakdownEntry&) const = default;
};

// Reads and writes the note of a stacked shopping item: the compact JSON list of its sources.
// A note holds sources only when it begins (after white space) with "["; free text typed by the
// user, and anything that is not a list of objects, holds none and is never an error. Stateless;
// any thread.
class ShoppingSourceTracker {
public:
    static QList<ShoppingSource> parseSources(const std::optional<QString>& note);
    static QList<SourceBreakdownEntry> getSourceBreakdown(const std::optional<QString>& note);
    // Compact JSON (no white space), keys in each source's order.
    static QString writeSources(const QList<ShoppingSource>& sources);
};

} // namespace quillmere
