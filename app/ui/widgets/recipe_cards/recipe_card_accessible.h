#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QString>

namespace quillmere {

class RecipeCardGrid;

// What assistive tools see of the card grid: a list whose children are the cards, each a
// button named by its title and carrying its selected state. The grid paints its cards, so
// without this they would see one blank widget. Installed once, by the first grid; UI thread.
class RecipeCardGridAccessible final : public QAccessibleWidget {
public:
    explicit RecipeCardGridAccessible(RecipeCardGrid* grid);
    ~RecipeCardGridAccessible() override;

    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    RecipeCardGrid* grid() const;

    // One interface per recipe id, kept so a tool's reference stays the same card.
    mutable QHash<QString, QAccessible::Id> m_cards;
};

// One card of the grid, found again by its recipe id on every question, so a change of the
// list never leaves it pointing at another recipe.
class RecipeCardAccessible final : public QAccessibleInterface {
public:
    RecipeCardAccessible(RecipeCardGrid* grid, QString recipeId);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;

    const QString& recipeId() const { return m_recipeId; }

private:
    int row() const;

    QPointer<RecipeCardGrid> m_grid;
    QString m_recipeId;
};

} // namespace quillmere
