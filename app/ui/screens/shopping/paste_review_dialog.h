#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QListWidget;
class QPushButton;

namespace quillmere {

// The dialog that shows the lines of a pasted list with a tick each, all ticked at first: the
// title with Select all / Deselect all beside it, the lines in a 350 px list (or "No items
// detected"), Cancel and Add n items, which is pressable with nothing ticked. Content of a
// dialog sheet, which owns it; GUI thread.
class PasteReviewDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasteReviewDialog)

public:
    static constexpr int kListHeight = 350;

    PasteReviewDialog(const QStringList& lines, QWidget* parent = nullptr);

    // The ticked lines in their order on Add, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QStringList>> ask(QWidget* context, QStringList lines);

    QStringList tickedLines() const;
    void setTicked(int line, bool ticked);
    // Unticks all when every line is ticked, else ticks all.
    void toggleAll();

    QPushButton* toggleButton() const { return m_toggle; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    QListWidget* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }

private:
    void refresh();

    QStringList m_lines;
    QList<bool> m_ticked;
    QPushButton* m_toggle = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
