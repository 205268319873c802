#pragma once

#include "router/navigator_scope.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class OptionCard;

// Stands between "new recipe" and the work: write one by hand in the editor, or import it. Each
// option closes the chooser before it navigates, so Back from the editor does not find the
// chooser again. Without an import opener (a window that carries no application context) the
// import card says it is not available and is off.
// Content of an adaptive sheet, which owns it; GUI thread.
class NewRecipeChooser final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewRecipeChooser)

public:
    // navigator: the opener's navigation (the sheet sits on the window, above the root view that
    // carries it); none: the chooser's own ancestors.
    NewRecipeChooser(QString cookbookId, std::optional<Navigator> navigator, QWidget* parent = nullptr,
        std::function<void()> openImport = {});

    const QString& cookbookId() const { return m_cookbookId; }
    OptionCard* createCard() const { return m_create; }
    OptionCard* importCard() const { return m_import; }

private:
    void create();
    void importRecipe();

    QString m_cookbookId;
    std::optional<Navigator> m_navigator;
    std::function<void()> m_openImport;
    OptionCard* m_create = nullptr;
    OptionCard* m_import = nullptr;
};

// Opens the import sheet for a cookbook over from's window; the import screens own it, so the
// chooser's caller hands it in.
using ImportOpener = std::function<void(QWidget* from, QString cookbookId)>;

// Opens the chooser for a cookbook over context's window; completes when it closes. The import
// card opens openImport, and is off when there is none or the window carries no application
// context.
QCoro::Task<void> showNewRecipeDialog(QWidget* context, QString cookbookId, ImportOpener openImport);

} // namespace quillmere
