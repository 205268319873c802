#pragma once

#include "database/schema_rows.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_actions.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class ShareOption;

// The share sheet of one recipe: a header with the close button, the recipe's title, and one
// row of the five ways out (link, text, JSON file, PDF, print), always shown and enabled,
// scrolling sideways when narrow. It holds no state; each option runs its action. Content of
// an adaptive sheet, which owns it; GUI thread.
class RecipeShareSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeShareSheet)

public:
    struct Actions {
        std::function<void()> link;
        std::function<void()> text;
        std::function<void()> file;
        std::function<void()> document;
        std::function<void()> print;
    };

    RecipeShareSheet(const QString& title, Actions actions, QWidget* parent = nullptr);

    void setActions(Actions actions) { m_actions = std::move(actions); }

    QAbstractButton* closeButton() const { return m_close; }
    // Link, text, file, PDF, print.
    const QList<ShareOption*>& options() const { return m_options; }
    QScrollArea* optionScroller() const { return m_scroller; }

private:
    Actions m_actions;
    QAbstractButton* m_close = nullptr;
    QScrollArea* m_scroller = nullptr;
    QList<ShareOption*> m_options;
};

// Opens the share sheet for the recipe over the opener's window (a bottom sheet when narrow, a
// centred dialog when wide) and returns it; null when the opener has no window. The actions
// run on after the sheet has closed and touch the opener only while it exists.
AdaptiveSheet* showRecipeShareSheet(QWidget* opener, AppContext& context, Recipe recipe, RecipeShareHooks hooks = {});

} // namespace quillmere
