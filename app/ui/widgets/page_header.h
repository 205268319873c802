#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace quillmere {

class ElidedLabel;
class HeaderBackButton;

// The top bar of a desktop page: an optional back button, the title (a text, or a view the
// page gives instead) with an optional subtitle under it, and the page's actions at the end.
// Its height is fixed: 70, or 88 with a subtitle. The header takes over the views it is given.
// Owned by the page; GUI thread.
class PageHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageHeader)

public:
    struct Parts {
        QString title;
        QWidget* titleView = nullptr; // used instead of the title text
        QString subtitle;
        HeaderBackButton* backButton = nullptr;
        std::vector<QWidget*> actions;
    };
    explicit PageHeader(Parts parts, QWidget* parent = nullptr);

    // The preferred height: 70, plus 18 with a subtitle.
    int preferredHeight() const;
    // The height of the row that holds back button, titles and actions: 36, or 54.
    int rowHeight() const;
    ElidedLabel* titleLabel() const { return m_title; }
    ElidedLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* row() const { return m_row; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hasSubtitle = false;
    QWidget* m_row = nullptr;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

} // namespace quillmere
