#pragma once

#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace quillmere {

class PlatformBadge;

// Where the import sheet shows which platform the link field names: a compact badge that grows
// and fades in, and shrinks and fades out as the next one comes, over 220 ms; a change of
// platform is a new badge. Owned by the link card; GUI thread.
class ImportBadgeSlot final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportBadgeSlot)

public:
    static constexpr int kSwitchMs = 220;

    explicit ImportBadgeSlot(QWidget* parent = nullptr);

    void setPlatform(const std::optional<RecipePlatform>& platform);
    const std::optional<RecipePlatform>& platform() const { return m_platform; }
    // The badge coming in or shown, or null.
    PlatformBadge* badge() const { return m_badge; }
    QVariantAnimation* animation() const { return m_animation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<RecipePlatform> m_platform;
    PlatformBadge* m_badge = nullptr;
    QPixmap m_leaving;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
