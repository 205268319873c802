#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class TouchRow;

// Where a recipe is copied or moved to: a field that names a new cookbook (its add button and
// Enter take the trimmed name; blank does nothing) and one row per offered cookbook. Either
// choice closes the sheet first and then reports. Content of an adaptive sheet at most 70 % of
// the window's height, which owns it; GUI thread.
class CookbookPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookPickerSheet)

public:
    struct Choice {
        std::function<void(QString name)> create;
        std::function<void(Cookbook cookbook)> pick;
    };

    CookbookPickerSheet(const QString& title, QList<Cookbook> offered, Choice choice, QWidget* parent = nullptr);

    static AdaptiveSheet* open(QWidget* context, const QString& title, QList<Cookbook> offered, Choice choice);

    QLineEdit* nameField() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    const QList<TouchRow*>& rows() const { return m_rows; }

private:
    void submitName();
    void finishWith(const std::function<void()>& report);

    QList<Cookbook> m_offered;
    Choice m_choice;
    QLineEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    QList<TouchRow*> m_rows;
};

} // namespace quillmere
