#pragma once

#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QWidget>

#include <optional>

namespace quillmere {

class ElidedLabel;

// The pill that says where a recipe comes from: the platform's logo and "Imported from <name>"
// (or the given label) on the platform's accent tint. Owned by its parent; GUI thread.
class PlatformBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformBadge)

public:
    PlatformBadge(RecipePlatform platform, const std::optional<QString>& label = std::nullopt,
        bool compact = false, QWidget* parent = nullptr);

    RecipePlatform platform() const { return m_platform; }
    QString text() const;
    // The pill's fill and border over the theme's surface.
    QColor fillColor() const;
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RecipePlatform m_platform = RecipePlatform::website;
    ElidedLabel* m_label = nullptr;
};

} // namespace quillmere
