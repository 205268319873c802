#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QVariantAnimation;

namespace quillmere {

class CommunityService;

// The "I cooked this" pill of a community recipe's page: asks the server for the user's mark
// once, flips at once on a tap (the count moving by one, kept between 0 and kMaxCount) and
// sends the new mark, one request at a time; a refused or failed request puts the mark and the
// count back and says "Something went wrong". Its colours blend over 180 ms between the marks.
// Owned by the page; GUI thread.
class CookedToggle final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookedToggle)

public:
    static constexpr qint64 kMaxCount = 999'999'999;
    static constexpr int kBlendMs = 180;

    CookedToggle(const CommunityService& community, QString recipeId, qint64 initialCount, QWidget* parent = nullptr);

    bool isCooked() const { return m_cooked; }
    bool isBusy() const { return m_busy; }
    qint64 count() const { return m_count; }
    // "Cooked · 4", "I cooked this".
    QString label() const;
    QVariantAnimation* blend() const { return m_blend; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<CookedToggle> self);
    static QCoro::Task<void> flip(QPointer<CookedToggle> self);
    void show(bool cooked, qint64 count);

    const CommunityService& m_community;
    QString m_recipeId;
    bool m_cooked = false;
    bool m_busy = false;
    qint64 m_count = 0;
    double m_progress = 0.0; // 0 not cooked, 1 cooked
    QVariantAnimation* m_blend = nullptr;
};

} // namespace quillmere
