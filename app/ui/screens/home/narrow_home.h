#pragma once

#include "database/schema_rows.h"

#include <QWidget>

#include <optional>

class QListWidget;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class EmptyCookbookState;
class PageHeader;

// The home of a window narrower than 900: the cookbook's name over its recipes as a plain list,
// or the empty-cookbook view. The phone home's rows and panels are not part of the app yet.
// Owned by the home page; UI thread.
class NarrowHome final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NarrowHome)

public:
    explicit NarrowHome(AppContext& context, QWidget* parent = nullptr);

    void setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId);

    bool isEmptyShown() const;
    PageHeader* header() const { return m_header; }
    EmptyCookbookState* emptyState() const { return m_empty; }
    QListWidget* recipeList() const { return m_list; }

private:
    void refresh();

    AppContext& m_context;
    std::optional<Cookbook> m_cookbook;
    QString m_cookbookId;
    QVBoxLayout* m_column = nullptr;
    PageHeader* m_header = nullptr;
    QStackedWidget* m_body = nullptr;
    EmptyCookbookState* m_empty = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace quillmere
