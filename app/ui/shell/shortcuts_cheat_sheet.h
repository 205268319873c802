#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace quillmere {

class ShellOverlays;

// One group of the cheat sheet: its title and its rows of action and key label.
struct ShortcutGroup {
    QString title;
    QList<std::pair<QString, QString>> rows;
};

// The five groups the cheat sheet lists, in the language of the scope above `context`.
QList<ShortcutGroup> shortcutGroups(const QObject* context);

// The card that lists the app's keyboard shortcuts, centred a little above the middle of the
// window over its blurred picture; it fades in and grows a little as it opens. Escape (pressed,
// not repeated) or a press on the backdrop closes it through the overlay state; it binds none of
// the keys it lists. Made by the root view each time the cheat sheet opens, as a child of the
// backdrop; UI thread.
class ShortcutsCheatSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutsCheatSheet)

public:
    static constexpr int kTwoColumnBodyWidth = 560;

    // Puts the backdrop over `host` and the card on it; returns the backdrop, which owns both.
    static QWidget* open(QWidget* host, ShellOverlays& overlays);

    ShortcutsCheatSheet(ShellOverlays& overlays, QWidget* backdrop);

    int columnCount() const { return m_columns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void arrangeColumns(int bodyWidth);

    ShellOverlays& m_overlays;
    QHBoxLayout* m_header = nullptr;
    QWidget* m_body = nullptr;
    QHBoxLayout* m_columnsLayout = nullptr;
    QVBoxLayout* m_left = nullptr;
    QVBoxLayout* m_right = nullptr;
    QList<QWidget*> m_groups;
    int m_columns = 0;
};

} // namespace quillmere
