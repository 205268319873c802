#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class AdaptiveSheet;
class TouchRow;

// The profile picture's sheet: "Choose from library", and "Remove photo" only when the user had
// a picture as it opened. A row closes the sheet, then starts its action. Owned by its sheet;
// GUI thread.
class AvatarSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvatarSheet)

public:
    AvatarSheet(bool hasPicture, std::function<void()> onChoose, std::function<void()> onRemove, QWidget* parent = nullptr);

    TouchRow* chooseRow() const { return m_choose; }
    // Null when the user has no picture.
    TouchRow* removeRow() const { return m_remove; }

private:
    TouchRow* m_choose = nullptr;
    TouchRow* m_remove = nullptr;
};

AdaptiveSheet* showAvatarSheet(QWidget* context, bool hasPicture, std::function<void()> onChoose, std::function<void()> onRemove);

} // namespace quillmere
