#pragma once

#include "utils/json.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class AppLocalizations;

// What the name field's text allows, judged on the text trimmed at both ends.
enum class DisplayNameCheck { empty, unsupported, tooShort, ok };
DisplayNameCheck checkDisplayName(const QString& text);

// The warning for a refused name change: the cooldown's date ("soon" when the server gives
// none that reads), the server's own text of a 400, or none for any other answer.
std::optional<QString> nameChangeErrorText(int status, const Json& answer, const AppLocalizations& l10n);

// The sheet that edits the display name: the field (at most 30 UTF-16 units, with a counter of
// its untrimmed length), the note and "Save Name", enabled only for a name that passes
// checkDisplayName. Saving closes the sheet and hands the trimmed name over. Owned by its sheet;
// GUI thread.
class EditNameSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditNameSheet)

public:
    static constexpr int kMaxLength = 30;

    EditNameSheet(const QString& initialName, std::function<void(QString name)> onSave, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* counter() const { return m_counter; }
    // Empty while the text raises no error.
    QString errorText() const;
    QPushButton* saveButton() const { return m_save; }

private:
    void revalidate();

    std::function<void(QString)> m_onSave;
    QLineEdit* m_field = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the sheet over context's window with the field focused; null without a window.
AdaptiveSheet* showEditNameSheet(QWidget* context, const QString& initialName, std::function<void(QString)> onSave);

} // namespace quillmere
