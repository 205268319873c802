#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class AdaptiveSheet;
class Clickable;

// The picker of an inline settings control that chooses one value from a short list (theme mode,
// language, week start, measurements): its title under the handle, one row per value with a check
// mark on the current one. Choosing a row runs its action and closes the sheet. Made inside the
// sheet it is shown in; UI thread.
class SettingsChoicePicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsChoicePicker)

public:
    struct Choice {
        QString leadingIcon;  // a glyph path, or empty
        QString leadingText;  // an emoji at 24 px, or empty
        QString title;
        QString subtitle;
        bool checked = false;
        std::function<void()> choose;
    };

    SettingsChoicePicker(const QString& title, std::vector<Choice> choices, QWidget* parent = nullptr);

    const std::vector<Clickable*>& rows() const { return m_rows; }
    const std::vector<Choice>& choices() const { return m_choices; }
    // The checked row, or -1.
    int checkedRow() const;

    // Opens the picker over context's window; a long list (the languages) drags between 30% and
    // 85% of the height on narrow windows.
    static AdaptiveSheet* open(QWidget* context, const QString& title, std::vector<Choice> choices, bool draggable = false);

private:
    std::vector<Choice> m_choices;
    std::vector<Clickable*> m_rows;
};

} // namespace quillmere
