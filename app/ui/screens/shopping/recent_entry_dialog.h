#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class DialogFooter;

// The dialog in which a recent entry of the add page is renamed: a title, one autofocused field
// holding the entry, Cancel and Save (Enter in the field saves). Content of a dialog sheet,
// which owns it; GUI thread.
class RecentEntryDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecentEntryDialog)

public:
    RecentEntryDialog(const QString& entry, QWidget* parent = nullptr);

    // The field's text as it was saved (untrimmed), or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, QString entry);

    QLineEdit* field() const { return m_field; }
    DialogFooter* footer() const { return m_footer; }

private:
    void save();

    QLineEdit* m_field = nullptr;
    DialogFooter* m_footer = nullptr;
};

} // namespace quillmere
