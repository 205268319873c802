#pragma once

#include <QWidget>

class QLabel;

namespace quillmere {

class FilterCheckbox;

// One row of the filter sheet, at least 48 high: an optional leading view, a title with an
// optional line under it, and the check box at the end. A click anywhere on it (or Space while
// it has the focus) emits clicked; the owner decides what changes. Owned by the sheet; GUI thread.
class FilterRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterRow)

public:
    static constexpr int kMinHeight = 48;

    FilterRow(QWidget* leading, const QString& title, const QString& subtitle, bool checked, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    bool isChecked() const;
    void setChecked(bool checked);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    FilterCheckbox* m_box = nullptr;
    bool m_hovered = false;
};

} // namespace quillmere
