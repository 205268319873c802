#pragma once

#include <QPixmap>
#include <QStackedWidget>

class QVariantAnimation;

namespace quillmere {

// A stack of pages that changes page with a cross-fade: the old page's picture is laid over
// the new page and fades out over 200 ms, letting every click through to the new page. Owned by
// its parent; GUI thread.
class CrossFadeStack final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrossFadeStack)

public:
    static constexpr int kDurationMs = 200;

    explicit CrossFadeStack(QWidget* parent = nullptr);

    // Shows the page, fading from the one shown; at once when nothing is shown yet or the
    // stack is hidden.
    void fadeTo(QWidget* page);
    bool isFading() const;
    QVariantAnimation* animation() const { return m_animation; }

private:
    QWidget* m_veil = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
