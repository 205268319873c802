#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class HomeTextButton;

// The content of the mobile home's cookbook switcher: "Switch cookbook" with "Manage", one row per
// cookbook (its cover, small; the current one bold with a check mark; each with an edit button),
// then "New Cookbook" and "Scan a cookbook barcode". It shows the cookbooks and the current id as
// they were when it opened. A row selects its cookbook, stores it and closes; the other actions
// close, then open their page. Owned by its sheet; GUI thread.
class CookbookSwitcherSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookSwitcherSheet)

public:
    CookbookSwitcherSheet(AppContext& context, QList<Cookbook> cookbooks, std::optional<QString> currentId,
        QWidget* host);

    // Opens the sheet over from's window with the cookbooks known now; null without a window.
    static AdaptiveSheet* show(QWidget* from, AppContext& context);

    const QList<QWidget*>& rows() const { return m_rows; }
    // The cover picture of each row, in row order.
    const QList<QWidget*>& covers() const { return m_covers; }
    HomeTextButton* manageButton() const { return m_manage; }
    QWidget* newCookbookAction() const { return m_newCookbook; }
    QWidget* scanAction() const { return m_scan; }

private:
    void choose(const QString& cookbookId);
    void closeThenPush(const QString& location);

    AppContext& m_context;
    QList<QWidget*> m_rows;
    QList<QWidget*> m_covers;
    HomeTextButton* m_manage = nullptr;
    QWidget* m_newCookbook = nullptr;
    QWidget* m_scan = nullptr;
};

} // namespace quillmere
