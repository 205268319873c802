#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class TagIconButton;
class TagSwatchButton;

// What the create-tag dialog hands on: the trimmed name, the colour text ("#RRGGBB") and the
// chosen emoji, if any.
struct TagDraft {
    QString name;
    QString colorText;
    std::optional<QString> icon;

    bool operator==(const TagDraft&) const = default;
};

// The dialog that makes a new tag: a name, one of the 14 colours (blue at first) and at most one
// of the 18 icons (a second click on the chosen icon leaves none). Add does nothing while the
// name is blank; otherwise it reports the draft through added() and closes. Owned by its modal
// sheet; GUI thread.
class TagCreateDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagCreateDialog)

public:
    struct Texts {
        QString title = QStringLiteral("Create new tag");
        QString nameLabel = QStringLiteral("Enter tag name");
        QString nameHint = QStringLiteral("e.g., Date Night");
        QString color = QStringLiteral("Color");
        QString icon = QStringLiteral("Icon");
        QString cancel = QStringLiteral("Cancel");
        QString add = QStringLiteral("Add");
    };

    TagCreateDialog(const QString& initialName, Texts texts, QWidget* parent = nullptr);

    // Opens the dialog over context's window; the dialog, or null without a window.
    static TagCreateDialog* open(QWidget* context, const QString& initialName = {});

    QLineEdit* nameField() const { return m_name; }
    const QList<TagSwatchButton*>& swatches() const { return m_swatches; }
    const QList<TagIconButton*>& icons() const { return m_icons; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The colour text and icon Add would write now.
    QString colorText() const;
    std::optional<QString> chosenIcon() const;

    void chooseSwatch(qsizetype index);
    // Choosing the chosen icon again leaves none chosen.
    void chooseIcon(qsizetype index);
    void add();

signals:
    void added(const TagDraft& draft);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showChoices();
    void close();

    Texts m_texts;
    qsizetype m_swatch = 0;
    std::optional<qsizetype> m_icon;
    bool m_focusName = false;
    QLineEdit* m_name = nullptr;
    QList<TagSwatchButton*> m_swatches;
    QList<TagIconButton*> m_icons;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::TagDraft)
