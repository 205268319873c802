#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmere {

class CommunityImage;
class DarkCircleButton;
class NetworkImageCache;

// The collapsing picture header of a community recipe's page: the recipe's picture (the
// built-in recipe picture when it has none, and while or when it cannot be loaded) under a
// shade from black at 40 % through clear to black at 60 %, the back button at the left and the
// save button at the right. The page sets its height as it scrolls, between kExpanded and
// kPinned. Owned by the page; GUI thread.
class CommunityRecipeHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipeHeader)

public:
    static constexpr int kExpanded = 280;
    static constexpr int kPinned = 56;

    CommunityRecipeHeader(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
        const std::optional<QString>& imagePath, const QString& saveTooltip, std::function<void()> back,
        std::function<void()> save, QWidget* parent = nullptr);

    CommunityImage* picture() const { return m_picture; }
    DarkCircleButton* backButton() const { return m_back; }
    DarkCircleButton* saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CommunityImage* m_picture = nullptr;
    QWidget* m_shade = nullptr;
    DarkCircleButton* m_back = nullptr;
    DarkCircleButton* m_save = nullptr;
};

} // namespace quillmere
