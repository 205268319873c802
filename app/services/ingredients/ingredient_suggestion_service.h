#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// Where one word of a search text starts and how long it is, in UTF-16 units.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// One index entry: the cleaned display name, its lower-case search text, a category (may be
// empty) and the key that near-duplicate names share. Everything a search compares (the folded
// texts, their words, the key that merges suggestions) is made once at load.
struct IngredientEntry {
    QString name;
    QString keywords;
    QString category;
    QString baseKey;
    QString foldedName;
    QString foldedKeywords;
    QList<WordSpan> nameWords;
    QList<WordSpan> keywordWords;
    QString resultKey;
};

// One suggestion.
struct IngredientResult {
    QString name;
    QString category;
    bool operator==(const IngredientResult&) const = default;
};

// An item of the asset before its description is cleaned.
struct RawIngredient {
    QString description;
    QString searchKeywords;
    QString foodCategory;
};

// The items of the asset text, or why it is not JSON.
struct [[nodiscard]] RawIngredientsResult {
    QList<RawIngredient> items;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// What the worker makes of the asset text: the entries, or why it could not read them.
struct [[nodiscard]] AssetParseResult {
    QList<IngredientEntry> entries;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Type-ahead ingredient names for the shopping screens: an in-memory index of generic food names
// built from the bundled food list "assets/data/common_ingredients.json" (the food service's seed
// foods), the grocery list "assets/data/grocery_items.json" and a small built-in list. Of rows
// with the same base key the built-in one wins, then the grocery one, then the food.
// Owned by the application context; lives on the UI thread, where searches run on every
// keystroke. Reading the asset happens on the UI thread, its parsing and cleaning on a worker.
class IngredientSuggestionService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientSuggestionService)

public:
    // Both paths are files or resource paths; the defaults find the bundled lists.
    explicit IngredientSuggestionService(QString assetPath = defaultAssetPath(),
        QString groceryListPath = defaultGroceryListPath(), QObject* parent = nullptr);
    ~IngredientSuggestionService() override;

    // The bundled lists: the compiled-in resource, else an assets folder beside the program.
    static QString defaultAssetPath();
    static QString defaultGroceryListPath();

    // Builds the index. Returns at once while a load runs or once the asset has loaded; after a
    // failed load (the built-in list alone is then in use) it tries the asset again.
    QCoro::Task<> load();
    // Starts load() without waiting for it, unless loaded or loading. A failure that load()
    // could not turn into the built-in list reaches `onFailure` (start-up only logs it).
    void preload(std::function<void(const QString& error)> onFailure = {});

    // Suggestions for a typed query, at most `limit`; empty before the first load finished.
    QList<IngredientResult> search(QStringView query, int limit) const;

    const QList<IngredientEntry>& entries() const { return m_entries; }
    bool isLoaded() const { return m_isLoaded; }
    bool isLoading() const { return m_isLoading; }

    // "2 cups flour" -> "flour": a leading amount, unit and "of" removed.
    static QString stripQuantityAndUnit(QStringView text);
    // Database descriptions into short names: "Cheese, cheddar" -> "Cheddar Cheese".
    static QString cleanDescription(QStringView description);
    // The items of every accepted shape of the asset; no items for other JSON.
    static RawIngredientsResult parseRaw(QByteArrayView json);
    // The worker's part: decode, filter, clean and de-duplicate.
    static AssetParseResult processAsset(const QByteArray& json);
    // The built-in list, in table order.
    static QList<IngredientEntry> supplementaryEntries();

Q_SIGNALS:
    void loadFinished();

private:
    QString m_assetPath;
    QString m_groceryListPath;
    QList<IngredientEntry> m_entries;
    bool m_isLoaded = false;
    bool m_isLoading = false;
    bool m_assetLoaded = false;
};

} // namespace quillmere
