#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace quillmere {

class RowCount;

// The community screen's title, "Community", with the moderator's pending count after it: in
// the wide header an emphasised row count, in the top bar of narrower windows a small pill in
// the error colour. The whole title is one tap target (the moderators' entry). Owned by the
// screen's header; GUI thread.
class CommunityTitle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityTitle)

public:
    CommunityTitle(const QString& title, bool wide, QWidget* parent = nullptr);

    // 0 hides the count.
    void setCount(qint64 count);
    qint64 count() const { return m_count; }
    bool isCountShown() const { return m_count > 0; }
    QLabel* label() const { return m_label; }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    bool m_wide = false;
    qint64 m_count = 0;
    QLabel* m_label = nullptr;
    RowCount* m_rowCount = nullptr;
    QLabel* m_pill = nullptr;
};

} // namespace quillmere
