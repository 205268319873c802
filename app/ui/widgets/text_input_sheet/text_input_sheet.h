#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The sheet in which the user types or pastes a recipe's whole text for the import sheet to
// parse; it only collects the text. Built inside an AdaptiveSheet, which owns it; GUI thread.
class TextInputSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextInputSheet)

public:
    struct Texts {
        QString title = QStringLiteral("Paste Recipe");
        QString paste = QStringLiteral("Paste");
        QString hint = QStringLiteral("Paste your recipe here...");
        QString parse = QStringLiteral("Parse Recipe");
    };

    explicit TextInputSheet(const Texts& texts, QWidget* parent = nullptr);

    // The field's text trimmed at both ends, or none when that is empty.
    static std::optional<QString> resultFor(const QString& text);

    QPlainTextEdit* field() const { return m_field; }
    QPushButton* pasteButton() const { return m_paste; }
    QPushButton* parseButton() const { return m_parse; }

    // Replaces the whole field with the clipboard's text, untrimmed; nothing without text there.
    void paste();

private:
    void finish();

    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_parse = nullptr;
};

// Opens the sheet over context's window; `done` hears the trimmed text, or none when the text
// was blank or the sheet was dismissed. Null when context has no window.
AdaptiveSheet* showTextInputSheet(QWidget* context, std::function<void(std::optional<QString>)> done);

} // namespace quillmere
