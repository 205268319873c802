#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace quillmere {

class DialogFooter;

// What the add-ingredient dialog gives: the trimmed name as typed and the chosen category id.
struct IngredientMappingChoice {
    QString ingredient;
    QString categoryId;
};

// The dialog that adds an ingredient mapping: an autofocused name field and a category field
// (starting at "other") that opens the category sheet; Cancel and Add. A name that is blank
// after trimming is refused and the dialog stays open. Content of a dialog sheet, which owns
// it; GUI thread.
class IngredientMappingDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientMappingDialog)

public:
    explicit IngredientMappingDialog(QWidget* parent = nullptr);

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<IngredientMappingChoice>> ask(QWidget* context);

    QLineEdit* field() const { return m_field; }
    QPushButton* categoryField() const { return m_category; }
    DialogFooter* footer() const { return m_footer; }
    const QString& categoryId() const { return m_categoryId; }
    void setCategoryId(const QString& id);
    // Opens the category sheet; a sheet closed without a choice keeps the category.
    QCoro::Task<> chooseCategory();

private:
    void add();

    QLineEdit* m_field = nullptr;
    QPushButton* m_category = nullptr;
    DialogFooter* m_footer = nullptr;
    QString m_categoryId = QStringLiteral("other");
};

} // namespace quillmere
