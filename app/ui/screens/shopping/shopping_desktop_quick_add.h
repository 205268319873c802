#pragma once

#include "services/shopping/shopping_add_writer.h"
#include "services/shopping/shopping_categories.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class AppContext;
class IngredientSuggestionService;
class Keycap;
class ShoppingQuickAddPopup;

// The add field under the header of the wide shopping view: one line with a completion pop-up
// whose first option is the typed text itself, then up to seven suggestions of the ingredient
// index that differ from it other than in case. The arrows move the highlight, Enter or a click
// adds the option at once (a chosen suggestion is added by its name alone). Adds check the
// list's edit right first and wait for the write. Owned by the wide view; GUI thread.
class ShoppingDesktopQuickAdd final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopQuickAdd)

public:
    static constexpr int kMaxOptions = 8;
    static constexpr int kHeight = 40;

    struct Inputs {
        QString listId;
        IngredientCategoryMappings userMappings;
        std::function<void()> onMappingsChanged;
    };

    ShoppingDesktopQuickAdd(AppContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~ShoppingDesktopQuickAdd() override;

    // The options for a text: none when it is blank.
    static QStringList optionsFor(const QString& text, const IngredientSuggestionService& index);

    void setInputs(Inputs inputs) { m_inputs = std::move(inputs); }
    const QString& listId() const { return m_inputs.listId; }

    QCoro::Task<void> add(QString text);
    // Adds the option at that position of the pop-up.
    void choose(int option);

    QLineEdit* field() const { return m_field; }
    Keycap* keycap() const { return m_keycap; }
    ShoppingQuickAddPopup* popup() const { return m_popup; }
    const QStringList& options() const { return m_options; }
    int highlighted() const { return m_highlighted; }
    int pendingWrites() const { return m_pendingWrites; }

signals:
    void writeFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshOptions();
    void placePopup();
    void hidePopup();

    AppContext& m_context;
    Inputs m_inputs;
    ShoppingAddWriter m_writer;
    QLineEdit* m_field = nullptr;
    Keycap* m_keycap = nullptr;
    QPointer<ShoppingQuickAddPopup> m_popup;
    QStringList m_options;
    int m_highlighted = 0;
    int m_pendingWrites = 0;
};

} // namespace quillmere
