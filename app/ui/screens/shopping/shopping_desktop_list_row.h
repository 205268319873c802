#pragma once

#include <QAbstractButton>
#include <QString>

namespace quillmere {

// One row of the wide view's lists pane: the list's icon (people for a shared list, a star for
// the default one, a bulleted list otherwise; filled while selected), its name and the badge of
// its unchecked items, emphasised on the selected row. A secondary click asks for its menu.
// Owned by the lists pane; GUI thread.
class ShoppingDesktopListRow final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopListRow)

public:
    enum class Kind { plain, shared, byDefault };
    struct State {
        QString listId;
        QString name;
        Kind kind = Kind::plain;
        int openCount = 0;
        bool selected = false;
        bool operator==(const State&) const = default;
    };

    explicit ShoppingDesktopListRow(QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return m_state; }
    QString iconPath() const;
    QSize sizeHint() const override;

signals:
    void menuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    State m_state;
    bool m_hovered = false;
};

} // namespace quillmere
