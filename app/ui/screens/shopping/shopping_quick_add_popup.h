#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quillmere {

// The completion pop-up of the wide view's add field: one 34 px row per option with its emoji,
// the first reading "Add “text”" in semibold, the highlighted one filled. Painted, never
// focused, so the field keeps the keyboard while it is open. Raised over the page by the window
// it lives in; owned by that window, made and placed by the add field; GUI thread.
class ShoppingQuickAddPopup final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingQuickAddPopup)

public:
    static constexpr int kRowHeight = 34;
    static constexpr int kMaxWidth = 420;
    static constexpr int kMaxHeight = 320;
    static constexpr int kPadding = 6;

    ShoppingQuickAddPopup(std::function<void(int)> onChosen, QWidget* window);

    void setOptions(const QStringList& options, int highlighted);
    const QStringList& options() const { return m_options; }
    int highlighted() const { return m_highlighted; }
    // The row's rectangle in the pop-up.
    QRect rowRect(int option) const;
    // The text a row shows.
    QString rowText(int option) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(int)> m_onChosen;
    QStringList m_options;
    QStringList m_emoji;
    int m_highlighted = 0;
};

} // namespace quillmere
