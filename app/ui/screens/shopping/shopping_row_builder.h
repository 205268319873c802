#pragma once

#include "services/shopping/shopping_categories.h"
#include "ui/screens/shopping/shopping_group_mode.h"
#include "ui/screens/shopping/shopping_item_row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace quillmere {

// Lays the current list out as rows: open items grouped by aisle (in the walk's order) or by
// recipe (recipes in order of their first item, or by title for the wide view; items added by
// hand last), then the checked section. What a row shows of its item (emoji, sources) is kept per item until its name or
// note changes, so a tick does not parse 400 lines again. Owned by the screen; UI thread.
class ShoppingRowBuilder {
public:
    struct Input {
        QList<ShoppingListItem> open;
        QList<ShoppingListItem> checked;
        ShoppingGroupMode mode = ShoppingGroupMode::section;
        QList<ShoppingCategory> categories;
        IngredientCategoryMappings userMappings;
        QSet<QString> pending;
        QHash<QString, QString> recipeTitles;
        // The wide view: recipe groups by title in code-unit order, a recipe without a title
        // (gone or trashed) counting as "" and so first; every open row keeps its sources.
        bool recipesByTitle = false;
    };

    QList<ShoppingItemRow> build(const Input& input);

    // The group of an item in section mode: its stored category, else the rules' answer.
    static QString sectionKey(const ShoppingListItem& item, const IngredientCategoryMappings& userMappings);

private:
    struct Derived {
        QString name;
        std::optional<QString> note;
        QString emoji;
        QList<SourceBreakdownEntry> sources;
    };

    const Derived& derived(const ShoppingListItem& item);
    ShoppingItemRow itemRow(const ShoppingListItem& item, bool pending, bool withSources,
        const QHash<QString, QString>& titles);
    void appendGroup(QList<ShoppingItemRow>& rows, ShoppingItemRow label, const QList<ShoppingItemRow>& items);
    void appendSections(QList<ShoppingItemRow>& rows, const Input& input);
    void appendRecipes(QList<ShoppingItemRow>& rows, const Input& input);

    QHash<QString, Derived> m_derived;
};

} // namespace quillmere
