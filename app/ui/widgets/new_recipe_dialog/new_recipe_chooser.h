#pragma once

#include "router/navigator_scope.h"

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class OptionCard;

// Stands between "new recipe" and the work: write one by hand in the editor, or import it. Each
// option closes the chooser before it navigates, so Back from the editor does not find the
// chooser again. The import sheet is not part of the app yet, so its card says so and is off.
// Content of an adaptive sheet, which owns it; GUI thread.
class NewRecipeChooser final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewRecipeChooser)

public:
    // navigator: the opener's navigation (the sheet sits on the window, above the root view that
    // carries it); none: the chooser's own ancestors.
    NewRecipeChooser(QString cookbookId, std::optional<Navigator> navigator, QWidget* parent = nullptr);

    const QString& cookbookId() const { return m_cookbookId; }
    OptionCard* createCard() const { return m_create; }
    OptionCard* importCard() const { return m_import; }

private:
    void create();

    QString m_cookbookId;
    std::optional<Navigator> m_navigator;
    OptionCard* m_create = nullptr;
    OptionCard* m_import = nullptr;
};

// Opens the chooser for a cookbook over context's window; completes when it closes.
QCoro::Task<void> showNewRecipeDialog(QWidget* context, QString cookbookId);

} // namespace quillmere
