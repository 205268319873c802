#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace quillmere {

// One hour of the day timeline: the hour's clock text in a 72-wide column, a rule and a plus. A
// tap adds a meal at the hour. From a 900-wide window up it takes the desktop look (outline
// colours, 30 tall), below it the compact one (semibold tabular label, hairline, 34 tall). Owned
// by its timeline; GUI thread.
class HourRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HourRow)

public:
    static constexpr int kLabelWidth = 72;
    static constexpr int kDesktopHeight = 30;
    static constexpr int kCompactHeight = 34;

    HourRow(QDateTime day, int hour, bool desktop, std::function<void()> onTap, QWidget* parent = nullptr);

    int hour() const { return m_hour; }
    bool isDesktop() const { return m_desktop; }
    const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_hour = 0;
    bool m_desktop = false;
    QString m_label;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

} // namespace quillmere
