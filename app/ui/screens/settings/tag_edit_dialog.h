#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class TagSwatchButton;

// The add and edit dialog of the tag page: name, icon and one of the 16 colours. The colour
// it opens with is the tag's own text, kept unchanged (and no swatch chosen) when it is not one
// of the 16, until a swatch is tapped. A blank name does nothing; otherwise the page's save runs
// and the dialog closes only when it succeeded. Built inside an AdaptiveSheet, which owns it;
// UI thread.
class TagEditDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagEditDialog)

public:
    static const QStringList& colorChoices();
    static inline const QString kDefaultColor = QStringLiteral("#9C27B0");

    // Gets the trimmed name, the trimmed icon (none when blank) and the colour text.
    using Save = std::function<QCoro::Task<bool>(QString name, std::optional<QString> icon, QString color)>;

    TagEditDialog(const QString& title, const QString& name, const QString& icon, const QString& color, Save save,
        QWidget* parent = nullptr);

    static AdaptiveSheet* open(QWidget* context, const QString& title, const QString& name, const QString& icon,
        const QString& color, Save save);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* iconField() const { return m_icon; }
    const QList<TagSwatchButton*>& swatches() const { return m_swatches; }
    QPushButton* saveButton() const { return m_save; }
    const QString& colorText() const { return m_color; }

    void chooseColor(qsizetype index);
    void submit();

private:
    static QCoro::Task<void> saveAndClose(QPointer<TagEditDialog> self, QString name, std::optional<QString> icon, QString color);

    Save m_onSave;
    QString m_color;
    bool m_busy = false;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_icon = nullptr;
    QList<TagSwatchButton*> m_swatches;
    QPushButton* m_save = nullptr;
};

} // namespace quillmere
