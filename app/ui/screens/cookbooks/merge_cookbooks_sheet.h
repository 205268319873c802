#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

// Chooses the cookbooks to merge and the new one's name: every cookbook as a ticked or unticked
// row (the opening one ticked), the name preset to the default, and a merge button enabled from
// two ticks. The ids keep the order they were ticked in. Content of an adaptive sheet, which
// owns it; GUI thread.
class MergeCookbooksSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MergeCookbooksSheet)

public:
    using MergeAction = std::function<void(QStringList ids, QString name)>;

    MergeCookbooksSheet(const QList<Cookbook>& cookbooks, const QString& openingId, MergeAction onMerge,
        QWidget* parent = nullptr);

    const QStringList& selectedIds() const { return m_selected; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* mergeButton() const { return m_merge; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The row of a cookbook, or null.
    QCheckBox* rowOf(const QString& cookbookId) const;

private:
    void toggled(const QString& id, bool on);
    void refreshCounts();

    QStringList m_selected;
    MergeAction m_onMerge;
    QLabel* m_count = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_merge = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
