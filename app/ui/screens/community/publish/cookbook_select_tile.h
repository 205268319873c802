#pragma once

#include "database/schema_rows.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class RecipeDao;

// One cookbook of the publish wizard's first step: a card with a book icon, the name and its
// recipe count. It asks for the count once, when made (not at every paint); until the answer
// comes, and when the read fails, it counts 0. With 5 recipes or more it shows a chevron and a
// click selects the cookbook; with fewer it is muted, says "need 5+" and ignores clicks.
// Owned by the wizard's step; GUI thread.
class CookbookSelectTile final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookSelectTile)

public:
    static constexpr qint64 kMinimumRecipes = 5;

    CookbookSelectTile(Cookbook cookbook, RecipeDao dao, std::function<void(const Cookbook&)> onSelect,
        QWidget* parent = nullptr);

    const Cookbook& cookbook() const { return m_cookbook; }
    qint64 count() const { return m_count; }
    bool isLoaded() const { return m_loaded; }
    bool isSelectable() const { return m_count >= kMinimumRecipes; }
    QString countText() const;

    QSize sizeHint() const override;

signals:
    void countLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> loadCount(QPointer<CookbookSelectTile> self, RecipeDao dao, QString cookbookId);

    Cookbook m_cookbook;
    std::function<void(const Cookbook&)> m_onSelect;
    qint64 m_count = 0;
    bool m_loaded = false;
};

} // namespace quillmere
