#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The add and edit dialog of a category or course: a narrow emoji field and the name field on
// one line. A blank name does nothing; otherwise the page's save runs and the dialog closes
// only when it succeeded, so a failed write keeps what was typed. Built inside an
// AdaptiveSheet, which owns it; UI thread.
class TaxonomyEntryDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyEntryDialog)

public:
    struct Texts {
        QString title;
        QString nameLabel;
        QString nameHint;  // none on the edit dialog
        QString emojiHint; // none on the edit dialog
        QString confirm;
    };
    // Gets the trimmed, non-blank name and the emoji field as typed; answers whether it stored.
    using Save = std::function<QCoro::Task<bool>(QString name, QString emoji)>;

    static constexpr int kEmojiFieldWidth = 70;

    TaxonomyEntryDialog(const Texts& texts, const QString& emoji, const QString& name, Save save, QWidget* parent = nullptr);

    // Opens the dialog over context's window; null when it has none.
    static AdaptiveSheet* open(QWidget* context, const Texts& texts, const QString& emoji, const QString& name, Save save);

    QLineEdit* emojiField() const { return m_emoji; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

    void submit();

private:
    static QCoro::Task<void> saveAndClose(QPointer<TaxonomyEntryDialog> self, QString name, QString emoji);

    Save m_save;
    bool m_busy = false;
    QLineEdit* m_emoji = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace quillmere
